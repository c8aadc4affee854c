#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "engine/input_log.h"

namespace ml {

class Engine;
class MatchRecorder;

// Plays a recording again in a running game: it builds the recorded level from the state the
// recording started in, then hands the engine each recorded frame's input and time step. A
// replay starts again from its first frame to go back. Between frames only (never inside one).
class ReplayPlayer {
 public:
  // Throws ReplayError when the frames cannot be read.
  explicit ReplayPlayer(std::shared_ptr<const ReplayFile> replay);

  // Loads the recorded level afresh, at frame 0.
  void begin(Engine& engine);
  // Runs the next recorded frame.
  void playFrame(Engine& engine);
  // After the last frame: a recording that ended with its game quitting ends here.
  void endOfFrames();

  std::size_t frame() const { return next_; }
  std::size_t frames() const { return frames_.size(); }
  bool atEnd() const { return next_ >= frames_.size(); }
  // The time step of the next recorded frame.
  float nextStep() const { return atEnd() ? 0 : InputLog::secondsOf(frames_[next_].ticks); }
  const ReplayFile& file() const { return *replay_; }
  // The recorder that checks this replay (none before begin or after the level was left).
  MatchRecorder* checker() const;
  // Empty while the replay goes as recorded; else what a player is told: that the recording
  // was made by another version of the game and where it stops matching.
  std::string mismatch() const;

 private:
  std::shared_ptr<const ReplayFile> replay_;
  std::vector<InputLog::Frame> frames_;
  std::size_t next_ = 0;
  Vec2 screen_;

 public:
  // The replay reached the end its recording ended with, the same way.
  bool endMatched() const;
};

}  // namespace ml
