#pragma once

#include <cstdint>
#include <map>

#include "engine/input.h"

namespace ml {

// The fingers on a touch screen, as a back end's events report them: each frame hands the
// input every finger with its movement during that frame, for pinching and dragging.
class TouchTracker {
 public:
  void press(int64_t finger, Vec2 at);
  // False for a finger that was not pressed here (a touch that began elsewhere).
  bool move(int64_t finger, Vec2 at);
  void release(int64_t finger);
  // Hands this frame's touches to the input; call once per frame after the events.
  void endFrame(Input& input);

 private:
  std::map<int64_t, Input::Touch> fingers_;
  bool changed_ = false;
};

}  // namespace ml
