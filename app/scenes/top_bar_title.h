#pragma once

#include "engine/part.h"

namespace ml {

// Keeps the level's title and day in the top bar between the money and income on the left and
// the buttons on the right: in the middle of the bar where it fits there, else in the room
// between them (a phone held upright).
class TopBarTitle : public PartOf<TopBarTitle> {
 public:
  static constexpr float kWidth = 240;       // the title's width where there is room
  static constexpr float kLeftOfRoom = 264;  // right of the income's text
  bool hasUpdate() const override { return true; }
  void update() override;
};

}  // namespace ml
