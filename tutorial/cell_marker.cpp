#include "tutorial/cell_marker.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui.h"

namespace ml {

namespace {
constexpr float kArrowSize = 0.85f, kRingSize = 1.08f;
constexpr float kNod = 0.09f;  // how far the arrow nods towards the cell, in cells
constexpr float kPace = 6.0f;  // radians a second
}  // namespace

GameObject& CellMarker::create(GameObject* parent, int x, int y, float offsetX, float offsetY) {
  Engine& engine = Engine::current();
  const float z = parent ? parent->position().z : 0;
  GameObject& marker = engine.create("ClickAtMarker", "", parent);
  marker.setPosition({x + offsetX, y + offsetY, z});
  GameObject& ring = engine.create("Ring", "", &marker);
  ring.setPosition({static_cast<float>(x), static_cast<float>(y), z});
  Picture& r = ring.add<Picture>();
  r.picture = "tap-ring";
  r.size = {kRingSize, kRingSize};
  r.order = 1;
  GameObject& arrow = engine.create("Arrow", "", &marker);
  arrow.setPosition(marker.position());
  Picture& a = arrow.add<Picture>();
  a.picture = "tap-arrow";
  a.size = {kArrowSize, kArrowSize};
  a.order = 2;
  CellMarker& motion = marker.add<CellMarker>();
  motion.x_ = static_cast<float>(x);
  motion.y_ = static_cast<float>(y);
  motion.offsetX_ = offsetX;
  motion.offsetY_ = offsetY;
  return marker;
}

void CellMarker::update() {
  GameObject& o = gameObject();
  const float wave = std::sin(static_cast<float>(o.engine().time()) * kPace);
  const float length = std::sqrt(offsetX_ * offsetX_ + offsetY_ * offsetY_);
  const float nod = (wave * 0.5f + 0.5f) * kNod / (length > 0 ? length : 1);
  const float z = o.position().z;
  if (GameObject* arrow = o.findChild("Arrow"))
    arrow->setPosition({x_ + offsetX_ * (1 - nod), y_ + offsetY_ * (1 - nod), z});
  if (GameObject* ring = o.findChild("Ring"))
    if (Picture* p = ring->get<Picture>()) {
      const float size = kRingSize * (1 + 0.05f * wave);
      p->size = {size, size};
      p->glow = 0.3f + 0.3f * wave;
    }
}

}  // namespace ml
