#include "tutorial/control_marker.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui.h"

namespace ml {

namespace {
constexpr float kFrameMargin = 6;  // the frame's margin round the control, logical pixels
constexpr float kArrowPx = 48, kNodPx = 8;
constexpr float kPace = 6.0f;
}  // namespace

void ControlMarker::pointAt(GameObject& marker, GameObject& control) {
  ControlMarker* self = marker.get<ControlMarker>();
  if (!self) {
    self = &marker.add<ControlMarker>();
    if (Picture* frame = marker.get<Picture>()) frame->picture = "tap-frame";
    if (UiRect* rect = marker.get<UiRect>()) {
      rect->anchor = rect->pivot = {0, 0};
      rect->blocksPointer = false;
    }
    GameObject& arrow = marker.engine().create("Arrow", "", &marker);
    UiRect& a = arrow.add<UiRect>();
    a.anchor = {0.5f, 0};
    a.pivot = {0.5f, 1};
    a.size = {kArrowPx, kArrowPx};
    a.blocksPointer = false;
    Picture& p = arrow.add<Picture>();
    p.picture = "tap-arrow-down";
    p.size = a.size;
  }
  self->target = &control;
  marker.setActive(true);
  self->place();
}

void ControlMarker::place() {
  GameObject& o = gameObject();
  UiRect* rect = o.get<UiRect>();
  GameObject* control = target.get();
  const bool visible = control && control->activeInHierarchy();
  const float wave = std::sin(static_cast<float>(o.engine().time()) * kPace);
  if (Picture* frame = o.get<Picture>()) {
    frame->color.a = visible ? 1.f : 0.f;
    frame->glow = 0.25f + 0.25f * wave;
  }
  GameObject* arrow = o.findChild("Arrow");
  if (Picture* p = arrow ? arrow->get<Picture>() : nullptr) p->color.a = visible ? 1.f : 0.f;
  if (!visible || !rect) return;
  const float scale = uiScale(o.engine().screenSize());
  const ScreenRect r = screenRectOf(*control);
  rect->offset = {r.x / scale - kFrameMargin, r.y / scale - kFrameMargin};
  rect->size = {r.w / scale + 2 * kFrameMargin, r.h / scale + 2 * kFrameMargin};
  if (UiRect* a = arrow ? arrow->get<UiRect>() : nullptr) a->offset = {0, -2 - kNodPx * (wave * 0.5f + 0.5f)};
}

}  // namespace ml
