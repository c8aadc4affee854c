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

void Pulse::update() {
  Picture* picture = this->picture();
  if (!pulseActivated && fade == 0 && picture && picture->glow == 0.f) return;  // out, and stays out
  if (pulseActivated)
    fade = pulseStep(fade, addFade, 0, maxLight, gameObject().engine().deltaTime() / duration);
  else
    fade = 0;
  if (picture) picture->glow = fade;
}

}  // namespace ml
