#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/vec.h"

namespace ml {

// The player's input as the game sees it in one frame. Back ends (and scripts) queue events;
// `beginFrame` latches them, so every part of a frame sees the same snapshot.
class Input {
 public:
  struct Touch {
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // movement during this frame
  };
  // A key press by the game's own key names, the same on every back end: "Enter", "Space",
  // "Escape", "Backspace", "Tab", "Home", "F1".."F12", "Left", "Right", "Up", "Down", "Plus",
  // "Minus", "A".."Z" and "0".."9". A held key repeats its press.
  struct KeyPress {
    std::string key;
    bool ctrl = false;  // Ctrl (Cmd on a Mac) held with it
    bool repeat = false;
  };

  // Events from the back end, applied at the next frame.
  void queuePointerMove(Vec2 screen) {
    queued_.pointer = screen;
    queued_.moved = true;
  }
  void queuePointerDown(Vec2 screen) {
    queuePointerMove(screen);
    queued_.downs++;
  }
  void queuePointerUp(Vec2 screen) {
    queuePointerMove(screen);
    queued_.ups++;
  }
  void queueWheel(float amount) { queued_.wheel += amount; }
  void setTouches(std::vector<Touch> touches) {
    queued_.touches = std::move(touches);
    queued_.touchesSet = true;
  }
  void queueKeyDown(const std::string& key, bool ctrl = false, bool repeat = false) {
    queued_.presses.push_back({key, ctrl, repeat});
    if (!repeat) queued_.keyChanges.push_back({key, true});
  }
  void queueKeyUp(const std::string& key) { queued_.keyChanges.push_back({key, false}); }
  // The window lost the keyboard: no key stays held.
  void queueAllKeysUp() { queued_.allUp = true; }

  void beginFrame();

  // What the back end queued since the last frame, as the next frame will latch it. A recording
  // keeps these per frame; a replay queues them again.
  struct Events {
    Vec2 pointer;
    bool moved = false;
    int downs = 0, ups = 0;
    float wheel = 0;
    std::vector<Touch> touches;
    bool touchesSet = false;
    std::vector<KeyPress> presses;
    std::vector<std::pair<std::string, bool>> keyChanges;  // in order: down (true) or up
    bool allUp = false;
    bool empty() const {
      return !moved && downs == 0 && ups == 0 && wheel == 0 && !touchesSet && presses.empty() && keyChanges.empty() &&
             !allUp;
    }
  };
  const Events& queued() const { return queued_; }
  // Takes what was queued away (a replay's own controls read the player's input this way).
  Events takeQueued() { return std::exchange(queued_, {}); }
  void queue(const Events& events);

  // What lasts from frame to frame: where the pointer is, whether it is held, the fingers down
  // and the keys held. A replay starts from the state its recording started in.
  struct Lasting {
    Vec2 pointer;
    bool held = false;
    std::vector<Touch> touches;
    std::vector<std::string> heldKeys;
  };
  Lasting lasting() const { return {pointer_, held_, touches_, heldKeys_}; }
  void setLasting(const Lasting& state) {
    pointer_ = state.pointer;
    held_ = state.held;
    touches_ = state.touches;
    heldKeys_ = state.heldKeys;
  }

  Vec2 pointerPosition() const { return pointer_; }
  bool primaryDown() const { return down_; }  // went down in this frame
  bool primaryHeld() const { return held_; }
  bool primaryUp() const { return up_; }  // went up in this frame
  float wheel() const { return wheel_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::vector<KeyPress>& keyPresses() const { return presses_; }
  // Went down in this frame (a repeat counts), without Ctrl.
  bool keyPressed(std::string_view key) const {
    return std::any_of(presses_.begin(), presses_.end(), [&](const KeyPress& k) { return k.key == key && !k.ctrl; });
  }
  bool keyPressedWithCtrl(std::string_view key) const {
    return std::any_of(presses_.begin(), presses_.end(), [&](const KeyPress& k) { return k.key == key && k.ctrl; });
  }
  bool keyHeld(std::string_view key) const {
    for (const std::string& k : heldKeys_)
      if (k == key) return true;
    return false;
  }
  // Takes a press away, so that one key does one thing in a frame.
  void consumeKey(std::string_view key) {
    std::erase_if(presses_, [&](const KeyPress& k) { return k.key == key; });
  }

 private:
  Events queued_;
  Vec2 pointer_;
  bool down_ = false, held_ = false, up_ = false;
  float wheel_ = 0;
  std::vector<Touch> touches_;
  std::vector<KeyPress> presses_;
  std::vector<std::string> heldKeys_;
};

inline void Input::queue(const Events& events) {
  if (events.moved) queuePointerMove(events.pointer);
  queued_.downs += events.downs;
  queued_.ups += events.ups;
  queued_.wheel += events.wheel;
  if (events.touchesSet) setTouches(events.touches);
  queued_.presses.insert(queued_.presses.end(), events.presses.begin(), events.presses.end());
  queued_.keyChanges.insert(queued_.keyChanges.end(), events.keyChanges.begin(), events.keyChanges.end());
  queued_.allUp = queued_.allUp || events.allUp;
}

inline void Input::beginFrame() {
  if (queued_.moved) pointer_ = queued_.pointer;
  down_ = queued_.downs > 0;
  up_ = queued_.ups > 0;
  if (down_) held_ = true;
  if (up_) held_ = false;
  wheel_ = queued_.wheel;
  if (queued_.touchesSet) touches_ = std::move(queued_.touches);
  presses_ = std::move(queued_.presses);
  if (queued_.allUp) heldKeys_.clear();
  // A key pressed and released between two frames counts as pressed, and is not held.
  for (const auto& [key, down] : queued_.keyChanges) {
    std::erase(heldKeys_, key);
    if (down) heldKeys_.push_back(key);
  }
  queued_ = {};
}

}  // namespace ml
