#include "engine/touch_tracker.h"

#include <utility>
#include <vector>

namespace ml {

void TouchTracker::press(int64_t finger, Vec2 at) {
  fingers_[finger] = {at, {}};
  changed_ = true;
}

bool TouchTracker::move(int64_t finger, Vec2 at) {
  auto found = fingers_.find(finger);
  if (found == fingers_.end()) return false;
  found->second.deltaPosition = found->second.deltaPosition + (at - found->second.position);
  found->second.position = at;
  changed_ = true;
  return true;
}

void TouchTracker::release(int64_t finger) {
  fingers_.erase(finger);
  changed_ = true;
}

void TouchTracker::endFrame(Input& input) {
  if (!changed_ && fingers_.empty()) return;
  std::vector<Input::Touch> touches;
  for (auto& [id, t] : fingers_) {
    touches.push_back(t);
    t.deltaPosition = {};  // each frame reports its own movement
  }
  input.setTouches(std::move(touches));
  changed_ = false;
}

}  // namespace ml
