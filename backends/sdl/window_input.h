#pragma once

#include <SDL.h>

#include "engine/input.h"
#include "engine/touch_tracker.h"

namespace ml {

struct DesktopFrame;

// Turns a window's events into the game's input: the mouse (and the pointer SDL makes of the
// first finger) as the primary pointer, the wheel, and every finger as a touch for pinching.
// Positions are logical pixels (window points).
class WindowInput {
 public:
  // True for events that are the player's input.
  bool handle(const SDL_Event& event, Input& input, DesktopFrame& frame, SDL_Window* window);
  // Hands this frame's touches to the input; call once per frame after the events.
  void endFrame(Input& input);

 private:
  TouchTracker fingers_;
};

}  // namespace ml
