#pragma once

#include "engine/part.h"

namespace ml {

class GameObject;
class Picture;

// One step of a glow between `low` and `high` that changes by `change` a frame.
float pulseStep(float fade, bool& addFade, float low, float high, float change);

// The pulsing glow of a button or capital that still has something to do: the picture's
// glow rises from 0 to `maxLight` and back, `duration` seconds per round trip.
class Pulse : public PartOf<Pulse> {
 public:
  float maxLight = 0.5f;
  float duration = 3.5f;

  bool activated() const { return activated_; }
  void setActivated(bool on);

  bool hasUpdate() const override { return true; }
  void update() override;

 private:
  // The object's picture, looked up once per object: a clone looks again for its own.
  Picture* picture();
  bool activated_ = false;
  float fade_ = 0;
  bool addFade_ = true;
  const GameObject* pictureOwner_ = nullptr;
  Picture* picture_ = nullptr;
};

}  // namespace ml
