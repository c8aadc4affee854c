#include "campaign/map_camera.h"

#include <algorithm>
#include <cmath>

#include "campaign/map_player.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace ml {

namespace {
constexpr float kDragThreshold = 8;  // pixels before a press becomes a drag
constexpr float kFollowRate = 6;     // how quickly the view catches up with the figure, per second
}  // namespace

void MapCamera::fit() {
  if (Camera* camera = gameObject().get<Camera>()) camera->orthographicSize = mapHeight / 2;
}

float MapCamera::clampX(float x) const {
  const Camera* camera = gameObject().get<Camera>();
  const Vec2 screen = gameObject().engine().screenSize();
  if (!camera || screen.y <= 0) return mapWidth / 2;
  const float halfWidth = camera->orthographicSize * screen.x / screen.y;
  if (halfWidth * 2 >= mapWidth) return mapWidth / 2;
  return std::clamp(x, halfWidth, mapWidth - halfWidth);
}

void MapCamera::start() {
  fit();
  const MapPlayer* figure = MapPlayer::player.get();
  const float x = figure ? figure->gameObject().position().x : mapWidth / 2;
  gameObject().setPosition({clampX(x), mapHeight / 2, gameObject().position().z});
}

void MapCamera::update() {
  fit();
  GameObject& o = gameObject();
  Engine& engine = o.engine();
  const Input& input = engine.input();
  const Camera* camera = o.get<Camera>();
  float x = o.position().x;
  if (input.primaryDown() && !pointerWentDownOnControl()) {
    dragFromX_ = input.pointerPosition().x;
    dragCameraX_ = x;
    dragged_ = false;
  }
  if (dragFromX_ && input.primaryHeld() && camera) {
    const float moved = input.pointerPosition().x - *dragFromX_;
    if (std::abs(moved) > kDragThreshold) dragged_ = true;
    if (dragged_) {
      x = dragCameraX_ - moved * camera->unitsPerPixel();
      followed_ = false;
    }
  } else {
    dragFromX_.reset();
  }
  const MapPlayer* figure = MapPlayer::player.get();
  if (figure && figure->isMoving) followed_ = true;
  if (figure && followed_ && !dragged_) {
    // Glides after a walking figure; otherwise (a new screen size) it is there at once.
    const float wanted = clampX(figure->gameObject().position().x);
    const float share = figure->isMoving ? std::min(1.f, kFollowRate * engine.deltaTime()) : 1.f;
    x += (wanted - x) * share;
  }
  o.setPosition({clampX(x), mapHeight / 2, o.position().z});
}

}  // namespace ml
