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

void Pulse::update() {
  if (pulseActivated)
    fade = pulseStep(fade, addFade, 0, maxLight, gameObject().engine().deltaTime() / duration);
  else
    fade = 0;
  if (Picture* picture = gameObject().get<Picture>()) picture->glow = fade;
}

}  // namespace ml
