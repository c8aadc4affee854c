#pragma once

#include <vector>

#include "engine/part.h"

namespace ml {

class GameObject;

// Keeps the level's title and day in the top bar between the money and income on the left and
// the buttons on the right: in the middle of the bar where it fits there, else in the room
// between them (a phone held upright).
class TopBarTitle : public PartOf<TopBarTitle> {
 public:
  static constexpr float kWidth = 240;       // the title's width where there is room
  static constexpr float kLeftOfRoom = 264;  // right of the income's text
  bool hasUpdate() const override { return true; }
  void update() override;

 private:
  // The right edge of the room: left of the help button when it shows, else of the menu button.
  float rightOfRoom(float width);
  // The objects named as those buttons, looked up once (the title is placed every frame).
  const std::vector<GameObject*>* helpButtons_ = nullptr;
  const std::vector<GameObject*>* menuButtons_ = nullptr;
};

}  // namespace ml
