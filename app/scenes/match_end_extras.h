#pragma once

#include "engine/part.h"

namespace ml {

class GameObject;

// What the end of a match shows beside its heading and the player's figures: the charts of the
// match's course, a battle's code to share, and "Watch the replay" of the match just played.
class MatchEndExtras : public PartOf<MatchEndExtras> {
 public:
  static constexpr float kHeight = 150;  // what the extras add to the end screen's box
  // Adds them to the end screen's box, below its figures.
  static void build(GameObject& box, float top);

  bool hasUpdate() const override { return true; }
  void update() override;

 private:
  bool filled_ = false;
};

}  // namespace ml
