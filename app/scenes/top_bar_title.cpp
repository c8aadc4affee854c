#include "app/scenes/top_bar_title.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"

namespace ml {

namespace {
// The right edge of the room: left of the help button when it shows, else of the menu button.
float rightOfRoom(const Engine& engine, float width) {
  for (const char* name : {"helpButton", "MenuButton"})
    if (const GameObject* o = engine.findByName(name); o && o->activeInHierarchy()) {
      const UiRect* r = o->get<UiRect>();
      if (r) return width + r->offset.x - r->size.x - 4;
    }
  return width;
}
}  // namespace

void TopBarTitle::update() {
  UiRect* rect = gameObject().get<UiRect>();
  if (!rect) return;
  const Engine& engine = gameObject().engine();
  const Vec2 screen = engine.screenSize();
  const float width = screen.x / uiScale(screen);  // in the controls' pixels
  const float right = rightOfRoom(engine, width);
  float left = width / 2 - kWidth / 2, size = kWidth;
  if (left < kLeftOfRoom || left + size > right) {  // off the middle, within the room
    size = std::min(kWidth, std::max(0.f, right - kLeftOfRoom));
    left = (kLeftOfRoom + right) / 2 - size / 2;
  }
  rect->offset = {left, 0};
  rect->size = {size, 56};
}

}  // namespace ml
