#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/vec.h"

namespace ml {

// A log that cannot be read back: the message names the line and what is wrong.
class InputLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The input of a run of frames exactly as the engine took it: each frame's time step and the
// events the back end queued for it, and the screen size where it changed. Since the game
// decides the same way from the same input, a log replays a match. Time steps are kept in ticks
// of 1/960 s (the engine takes a recorded frame's step on that grid: 1/60 s, 1/30 s and whole
// seconds lie on it), quiet frames as runs, and a pointer's moves only where a frame reads them
// (pressed, held, released, the wheel turned), so that a match takes a few bytes a frame. A log
// is bounded: once it holds `maxBytes` it keeps no more frames and says it is full.
class InputLog {
 public:
  static constexpr int kTicksPerSecond = 960;
  static int ticksOf(float seconds);
  static float secondsOf(int ticks);

  struct Frame {
    int ticks = 0;
    Input::Events events;
    std::optional<Vec2> screen;  // the screen size, in the frame where it changed
  };

  // Starts at the screen size and the pointer's state (held or not) of the first frame's start.
  InputLog(Vec2 screen, bool pointerHeld, std::size_t maxBytes);

  // Adds the frame about to run; returns its time step on the log's grid.
  float add(float dt, const Input::Events& events, Vec2 screen);
  std::size_t frames() const { return frames_; }
  bool full() const { return full_; }
  // The log as text: a line a frame with events or a run of quiet frames.
  std::string text() const;

  // Reads a log's text back into its frames. Throws InputLogError for a line it cannot read.
  static std::vector<Frame> parse(std::string_view text);

 private:
  void endRun();
  void append(const std::string& line);

  std::string text_;
  int runTicks_ = -1, runLength_ = 0;
  std::size_t frames_ = 0, maxBytes_;
  bool full_ = false;
  Vec2 screen_;
  std::optional<Vec2> unreadPointer_;  // the latest move no frame has read yet
  bool held_ = false;
};

}  // namespace ml
