#pragma once

#include <string>

#include "engine/input.h"
#include "engine/touch_tracker.h"

namespace ml {

// Turns the page's pointer, wheel and key events into the game's input, as the desktop window
// does: the mouse, and the first finger on a touch screen, as the primary pointer; every finger
// as a touch, for pinching; keys by the game's key names (the page names them). Positions are
// the canvas's logical pixels.
class PageInput {
 public:
  enum class Pointer { Moved = 0, Down = 1, Up = 2, Cancelled = 3 };  // as the page numbers them

  void pointer(Input& input, Pointer what, bool touch, int id, bool primary, Vec2 at);
  void wheel(Input& input, float notches);
  void key(Input& input, const std::string& name, bool down, bool ctrl, bool repeat);
  // The page lost the keyboard: no key stays held.
  void keysReleased(Input& input);

  // Hands this frame's touches to the input (once per frame, before the engine's frame) and
  // tells whether the player did anything since the last frame.
  bool endFrame(Input& input);

 private:
  TouchTracker fingers_;
  bool touched_ = false;
};

}  // namespace ml
