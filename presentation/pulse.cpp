#include "presentation/pulse.h"

#include "engine/engine.h"
#include "engine/ui.h"

namespace ml {

// One step of the glow between `low` and `high`: shared by the picture and the tilemap pulse.
float pulseStep(float fade, bool& addFade, float low, float high, float change) {
  if (fade > high) {
    addFade = false;
    return fade - change;
  }
  if (fade < low) {
    addFade = true;
    return fade + change;
  }
  return addFade ? fade + change : fade - change;
}

Picture* Pulse::picture() {
  if (!picture_ || pictureOwner_ != &gameObject()) {
    picture_ = gameObject().get<Picture>();
    pictureOwner_ = &gameObject();
  }
  return picture_;
}

void Pulse::setActivated(bool on) {
  activated_ = on;
  if (on) resumeUpdates();
}

void Pulse::update() {
  Picture* picture = this->picture();
  if (!activated_ && fade_ == 0 && picture && picture->glow == 0.f) {
    pauseUpdates();  // out, and stays out until switched on
    return;
  }
  if (activated_)
    fade_ = pulseStep(fade_, addFade_, 0, maxLight, gameObject().engine().deltaTime() / duration);
  else
    fade_ = 0;
  if (picture) picture->glow = fade_;
}

}  // namespace ml
