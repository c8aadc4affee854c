#include "presentation/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "engine/ui.h"

namespace ml {

namespace {
constexpr float kGlideStep = 0.3f;  // world units per frame of a glide
constexpr float kPinchScale = 0.01f;
constexpr float kWheelStep = 1.15f;  // one notch of the wheel zooms by this factor

// The camera coordinate range that keeps the span [low, high] reachable, for a view that
// reaches `below` and `above` from the camera (below < 0 < above): a span narrower than the
// view stays inside it, a wider one always covers it.
std::pair<float, float> allowedRange(float low, float high, float below, float above) {
  const float a = high - above, b = low - below;
  return {std::min(a, b), std::max(a, b)};
}
}  // namespace

void CameraControl::wake() { cameraControl = this; }

void CameraControl::start() {
  if (edgesSet_) return;
  setEdges();
  setCameraBorder();  // so that the first glide asks a real view whether a cell is in sight
}

Camera* CameraControl::camera() const { return gameObject().get<Camera>(); }
float CameraControl::size() const {
  const Camera* c = camera();
  return c ? c->orthographicSize : 0;
}
void CameraControl::setSize(float s) {
  if (Camera* c = camera()) c->orthographicSize = s;
}

float CameraControl::unitsPerPixelAt(float s) const {
  const Vec2 screen = gameObject().engine().screenSize();
  return screen.y > 0 ? 2 * s / screen.y : 1;
}

void CameraControl::setEdges() {
  edgesSet_ = true;
  GameObject* floorObject = gameObject().engine().findByName("Floor");
  const TilemapLayer* floor = floorObject ? floorObject->get<TilemapLayer>() : nullptr;
  if (!floor || floor->bounds().empty()) return;
  const TilemapLayer::Bounds b = floor->bounds();
  board = {static_cast<float>(b.minX), static_cast<float>(b.minY), static_cast<float>(b.maxX),
           static_cast<float>(b.maxY)};
  const Vec3 p = gameObject().position();
  gameObject().setPosition({(b.minX + b.maxX) / 2.0f, (b.minY + b.maxY) / 2.0f, p.z});
}

void CameraControl::setCameraBorder() {
  const Vec2 screen = gameObject().engine().screenSize();
  const float k = unitsPerPixelAt(size());
  const Vec3 p = gameObject().position();
  cameraRightBorder = p.x + screen.x / 2 * k;
  cameraLeftBorder = p.x - screen.x / 2 * k;
  cameraTopBorder = p.y + (screen.y / 2 - coveredTop) * k;
  cameraBottomBorder = p.y - (screen.y / 2 - coveredBottom) * k;
}

void CameraControl::keepBoardReachable() {
  if (board.empty() || size() <= 0) return;
  const Vec2 screen = gameObject().engine().screenSize();
  const float k = unitsPerPixelAt(size());
  const float edge = 0.5f + beyondEdge;
  const auto [minX, maxX] = allowedRange(board.minX - edge, board.maxX + edge, -screen.x / 2 * k, screen.x / 2 * k);
  const auto [minY, maxY] = allowedRange(board.minY - edge, board.maxY + edge, -(screen.y / 2 - coveredBottom) * k,
                                         (screen.y / 2 - coveredTop) * k);
  const Vec3 p = gameObject().position();
  gameObject().setPosition({std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), p.z});
  setCameraBorder();
}

Vec3 CameraControl::move(Vec3 direction) {
  const Vec3 before = gameObject().position();
  gameObject().setPosition(before + Vec3{direction.x, direction.y, 0});
  keepBoardReachable();
  setCameraBorder();
  const Vec3 after = gameObject().position();
  return {after.x - before.x, after.y - before.y, direction.z};
}

float CameraControl::sizeToShow(const CellArea& cells) const {
  const Vec2 screen = gameObject().engine().screenSize();
  const float width = cells.maxX - cells.minX + 1 + 2 * beyondEdge;
  const float height = cells.maxY - cells.minY + 1 + 2 * beyondEdge;
  const float open = std::max(1.0f, screen.y - coveredTop - coveredBottom);
  const float unitsPerPixel = std::max(height / open, width / std::max(1.0f, screen.x));
  return unitsPerPixel * screen.y / 2;
}

Vec2 CameraControl::positionToShow(const CellArea& cells, float s) const {
  // The open view's middle lies below or above the screen's by half the bars' difference.
  const float shift = (coveredTop - coveredBottom) / 2 * unitsPerPixelAt(s);
  return {(cells.minX + cells.maxX) / 2, (cells.minY + cells.maxY) / 2 + shift};
}

float CameraControl::widestZoom() const { return board.empty() ? zoomOutMax : std::max(zoomOutMax, sizeToShow(board)); }

void CameraControl::zoom(float increment) {
  const float s = size();
  if (s <= 0) return;
  setSize(std::clamp(s - increment, narrowestZoom(), widestZoom()));
  keepBoardReachable();
}

void CameraControl::zoomAround(float factor, Vec2 screenPoint) {
  Camera* c = camera();
  if (!c || factor <= 0 || size() <= 0) return;
  const Vec2 before = c->screenToWorld(screenPoint);
  setSize(std::clamp(size() / factor, narrowestZoom(), widestZoom()));
  const Vec2 after = c->screenToWorld(screenPoint);
  const Vec3 p = gameObject().position();
  gameObject().setPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
  keepBoardReachable();
}

bool CameraControl::isAreaInView(const CellArea& cells) const {
  return cells.minX - 0.5f >= cameraLeftBorder - 1e-3f && cells.maxX + 0.5f <= cameraRightBorder + 1e-3f &&
         cells.minY - 0.5f >= cameraBottomBorder - 1e-3f && cells.maxY + 0.5f <= cameraTopBorder + 1e-3f;
}

void CameraControl::frame(const CellArea& cells, bool glide) {
  if (cells.empty()) return;
  ease_.stop();
  const float s = std::clamp(sizeToShow(cells), narrowestZoom(), widestZoom());
  const Vec2 at = positionToShow(cells, s);
  if (glide) {
    ease_ = startRoutine(easeTo(at, s, 0.35f));
    return;
  }
  setSize(s);
  const Vec3 p = gameObject().position();
  gameObject().setPosition({at.x, at.y, p.z});
  keepBoardReachable();
}

void CameraControl::bringIntoView(const CellArea& cells) {
  if (cells.empty()) return;
  setCameraBorder();
  if (isAreaInView(cells)) return;
  ease_.stop();
  const float s = std::clamp(std::max(size(), sizeToShow(cells)), narrowestZoom(), widestZoom());
  ease_ = startRoutine(easeTo(positionToShow(cells, s), s, 0.35f));
}

Routine CameraControl::easeTo(Vec2 target, float targetSize, float seconds) {
  const Vec3 from = gameObject().position();
  const float fromSize = size();
  for (float t = 0; t < seconds;) {
    t = std::min(seconds, t + gameObject().engine().deltaTime());
    const float u = seconds > 0 ? t / seconds : 1;
    const float eased = u * u * (3 - 2 * u);
    setSize(fromSize + (targetSize - fromSize) * eased);
    gameObject().setPosition({from.x + (target.x - from.x) * eased, from.y + (target.y - from.y) * eased, from.z});
    keepBoardReachable();
    if (u >= 1) break;
    co_await nextFrame();
  }
}

bool CameraControl::isInViewWithMargin(float x, float y, float d) const {
  const float edge = 0.5f + beyondEdge - 0.1f;
  const bool wholeWidth = cameraLeftBorder <= board.minX - edge && cameraRightBorder >= board.maxX + edge;
  const bool wholeHeight = cameraBottomBorder <= board.minY - edge && cameraTopBorder >= board.maxY + edge;
  const bool horizontal = wholeWidth || (x > cameraLeftBorder + d && x < cameraRightBorder - d);
  const bool vertical = wholeHeight || (y > cameraBottomBorder + d && y < cameraTopBorder - d);
  return horizontal && vertical;
}

void CameraControl::goToPosition(int x, int y, std::function<void()> doAfter) {
  if (!edgesSet_) start();  // asked before its first frame (a computer team opens the level)
  moveCameraToX = static_cast<float>(x);
  moveCameraToY = static_cast<float>(y);
  if (isInViewWithMargin(moveCameraToX, moveCameraToY, 1)) {
    if (doAfter) doAfter();
    return;
  }
  startRoutine(glide(std::move(doAfter)));
}

Routine CameraControl::goToPositionRoutine(int x, int y, std::function<void()> doAfter) {
  if (!edgesSet_) start();
  moveCameraToX = static_cast<float>(x);
  moveCameraToY = static_cast<float>(y);
  if (isInViewWithMargin(moveCameraToX, moveCameraToY, 2)) co_return;
  co_await glide(std::move(doAfter));
}

Routine CameraControl::glide(std::function<void()> doAfter) {
  setCameraBorder();
  if (size() < minZoomForCameraFollow) startRoutine(zoomOutToFollowSize());
  const Vec3 p = gameObject().position();
  const Vec2 toTarget{moveCameraToX - p.x, moveCameraToY - p.y};
  const float distance = toTarget.length();
  if (distance > 0) {
    // A game running faster than its frames glides as much faster.
    const float stepLength = kGlideStep * std::max(1.0f, gameObject().engine().timeScale());
    const Vec2 step = toTarget * (stepLength / distance);
    for (float covered = 0; covered <= distance && !isInViewWithMargin(moveCameraToX, moveCameraToY, 2);
         covered += stepLength) {
      // At the board's edge the camera goes no further: the cell is as far in view as it gets.
      if (move({step.x, step.y, 0}).xy().length() < 1e-4f && !onZoomOut) break;
      co_await waitSeconds(0.001f);
    }
  }
  while (onZoomOut) co_await waitSeconds(0.001f);
  if (doAfter) doAfter();
}

Routine CameraControl::zoomOutToFollowSize() {
  onZoomOut = true;
  // The interpolation reaches the target after 100 frames; a zoom held back by the board's size
  // ends there too, so that a glide never waits for ever.
  for (float p = 0; size() < minZoomForCameraFollow && p < 1;) {
    p = std::min(1.0f, p + 0.01f);
    const float current = size();
    const float wanted = current + (minZoomForCameraFollow - current) * p;
    zoom(-(wanted - current));
    if (size() > minZoomForCameraFollow - 0.5f) onZoomOut = false;
    co_await nextFrame();
  }
  onZoomOut = false;
}

void CameraControl::keyInput(float dt) {
  const Input& input = gameObject().engine().input();
  Vec2 pan;
  if (input.keyHeld("Left") || input.keyHeld("A")) pan.x -= 1;
  if (input.keyHeld("Right") || input.keyHeld("D")) pan.x += 1;
  if (input.keyHeld("Up") || input.keyHeld("W")) pan.y += 1;
  if (input.keyHeld("Down") || input.keyHeld("S")) pan.y -= 1;
  if (pan.x != 0 || pan.y != 0) {
    ease_.stop();
    const float distance = keyPanSpeed * 2 * size() * std::min(dt, 0.1f);
    move({pan.x * distance, pan.y * distance, 0});
  }
  const Vec2 screen = gameObject().engine().screenSize();
  const Vec2 middle{screen.x / 2, (coveredTop + screen.y - coveredBottom) / 2};
  if (input.keyPressed("Plus")) zoomAround(keyZoomStep, middle);
  if (input.keyPressed("Minus")) zoomAround(1 / keyZoomStep, middle);
}

void CameraControl::update() {
  if (menuPanel && menuPanel->activeSelf()) return;
  const Camera* c = camera();
  if (!c) return;
  Engine& engine = gameObject().engine();
  const Input& input = engine.input();
  // A press on a control is that control's: it does not drag the board, also when pressing it
  // closed the control before this update (a quick tap is pressed and let go in one frame).
  if (input.primaryDown()) {
    touchStart = c->screenToWorld(input.pointerPosition());
    dragging_ = !pointerWentDownOnControl();
    if (dragging_) ease_.stop();
  }
  if (!input.primaryHeld()) dragging_ = false;
  const auto& touches = input.touches();
  const bool pinch = touches.size() == 2;
  if (pinch || input.primaryHeld() || input.wheel() != 0) setCameraBorder();
  if (pinch) {
    const Vec2 before0 = touches[0].position - touches[0].deltaPosition;
    const Vec2 before1 = touches[1].position - touches[1].deltaPosition;
    const float spreadBefore = (before0 - before1).length();
    const float spreadNow = (touches[0].position - touches[1].position).length();
    zoom((spreadNow - spreadBefore) * kPinchScale);
  } else if (dragging_) {
    const Vec2 under = c->screenToWorld(input.pointerPosition());
    const Vec2 drag = touchStart - under;
    move({drag.x, drag.y, 0});
  }
  if (input.wheel() != 0) zoomAround(std::pow(kWheelStep, input.wheel()), input.pointerPosition());
  keyInput(engine.deltaTime());
}

}  // namespace ml
