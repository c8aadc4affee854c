#include "app/scenes/top_bar_title.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"

namespace ml {

float TopBarTitle::rightOfRoom(float width) {
  if (!helpButtons_) {
    Engine& engine = gameObject().engine();
    helpButtons_ = &engine.objectsNamed("helpButton");
    menuButtons_ = &engine.objectsNamed("MenuButton");
  }
  for (const std::vector<GameObject*>* named : {helpButtons_, menuButtons_})
    if (const GameObject* o = Engine::oldestActive(*named)) {
      const UiRect* r = o->get<UiRect>();
      if (r) return width + r->offset.x - r->size.x - 4;
    }
  return width;
}

void TopBarTitle::update() {
  UiRect* rect = gameObject().get<UiRect>();
  if (!rect) return;
  const Engine& engine = gameObject().engine();
  const Vec2 screen = engine.screenSize();
  const float width = screen.x / uiScale(screen);  // in the controls' pixels
  const float right = rightOfRoom(width);
  float left = width / 2 - kWidth / 2, size = kWidth;
  if (left < kLeftOfRoom || left + size > right) {  // off the middle, within the room
    size = std::min(kWidth, std::max(0.f, right - kLeftOfRoom));
    left = (kLeftOfRoom + right) / 2 - size / 2;
  }
  rect->offset = {left, 0};
  rect->size = {size, 56};
}

}  // namespace ml
