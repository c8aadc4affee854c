#include "backends/web/page_input.h"

#include <utility>

namespace ml {

void PageInput::pointer(Input& input, Pointer what, bool touch, int id, bool primary, Vec2 at) {
  touched_ = true;
  if (touch) {
    if (what == Pointer::Down) {
      fingers_.press(id, at);
    } else if (what == Pointer::Moved) {
      if (!fingers_.move(id, at)) return;  // a touch that began elsewhere
    } else {
      fingers_.release(id);
    }
    if (!primary) return;  // only the first finger is the pointer
  }
  switch (what) {
    case Pointer::Moved:
      input.queuePointerMove(at);
      break;
    case Pointer::Down:
      input.queuePointerDown(at);
      break;
    case Pointer::Up:
    case Pointer::Cancelled:
      input.queuePointerUp(at);
      break;
  }
}

void PageInput::wheel(Input& input, float notches) {
  touched_ = true;
  input.queueWheel(notches);
}

void PageInput::key(Input& input, const std::string& name, bool down, bool ctrl, bool repeat) {
  touched_ = true;
  if (down)
    input.queueKeyDown(name, ctrl, repeat);
  else
    input.queueKeyUp(name);
}

void PageInput::keysReleased(Input& input) { input.queueAllKeysUp(); }

bool PageInput::endFrame(Input& input) {
  fingers_.endFrame(input);
  return std::exchange(touched_, false);
}

}  // namespace ml
