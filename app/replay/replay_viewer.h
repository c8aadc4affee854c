#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_player.h"
#include "engine/part.h"
#include "engine/ref.h"

namespace ml {

class Engine;

// Watches a recording in the running game: it drives the engine's frames (paused, at 1x, at 4x
// or instantly), steps a day or an action forwards, and backwards by playing the recording from
// its start to the earlier point. Its bar over the screen takes the player's taps and keys
// (Space pauses, Left and Right step an action, Down and Up a day, 1, 4 and I set the speed,
// G shows or hides the charts of the match's course, Escape closes); the recorded match takes only the recorded input.
// While it runs the game keeps nothing on disk; closing it gives the player's files and settings back and opens the
// menu.
class ReplayViewer : public PartOf<ReplayViewer> {
 public:
  enum class Speed { Paused, Normal, Fast, Instant };
  static constexpr float kFastScale = 4;

  static inline Ref<ReplayViewer> viewer;

  // Opens the viewer for the recording; it starts playing with the next frame. Throws
  // ReplayError when the recording cannot be played.
  static ReplayViewer& open(Engine& engine, std::shared_ptr<const ReplayFile> replay);

  enum class StepUntil { None, Action, Day };

  void setSpeed(Speed speed);
  Speed speed() const { return speed_; }
  void stepAction(int direction);  // +1 forwards, -1 backwards
  void stepDay(int direction);
  // Closes the viewer with its next frame.
  void close();

  std::size_t frame() const { return player_ ? player_->frame() : 0; }
  // Winding back or stepping: frames of the window are still needed to get there.
  bool busy() const { return seekTo_ || stepUntil_ != StepUntil::None; }
  std::size_t lastFrame() const;
  // What the bar says: the replay's place and, when it stops matching, why.
  const std::string& status() const { return status_; }
  const std::string& message() const { return message_; }

  void destroyed() override;

 private:
  void drive(float dt);
  void handle(const Input::Events& real);
  void restartTo(std::size_t target);
  void finishClosing();
  void playOne();
  void stepTo(const std::vector<std::size_t>& marks, int direction, StepUntil until);
  bool playable() const;
  void buildBar();
  void refreshBar();

  Engine* engine_ = nullptr;
  std::shared_ptr<ReplayPlayer> player_;
  bool started_ = false;
  Speed speed_ = Speed::Normal;
  float owed_ = 0;  // seconds of recorded frames due at this speed
  std::optional<std::size_t> seekTo_;
  StepUntil stepUntil_ = StepUntil::None;
  std::size_t stepFrom_ = 0;
  std::size_t leftAt_ = SIZE_MAX;                      // the frame where the recorded player left the level
  std::vector<std::size_t> actionFrames_, dayFrames_;  // frames where an action ended or a day began
  uint64_t lastBoard_ = 0;
  std::string status_, message_;
  Ref<GameObject> bar_, pressed_;
  Vec2 pointer_;  // the player's, not the recording's
  bool closing_ = false;
  bool chartsShown_ = true;
  // What the replay borrows and gives back.
  std::string dataFolder_;
  struct Settings {
    bool cameraFollow = true, showAnimation = true;
    float volume = 1;
    int computerSpeed = 0;
  } settings_;
};

}  // namespace ml
