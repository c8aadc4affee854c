#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/replay/replay_file.h"
#include "engine/input_log.h"
#include "engine/part.h"
#include "engine/ref.h"

namespace ml {

class Engine;

// Records the running match, or checks a replayed one against its recording. It is the first
// object of every level scene: it takes (or, replaying, puts back) everything the level starts
// from while the scene is built, keeps the engine's input log, marks each team's day with the
// board's signature and ends at the match's end or when the level is left, writing
// "/lastMatch.replay" into the data folder (atomically, also at the start of each of the
// player's days, so that a match cut short keeps its recording).
class MatchRecorder : public PartOf<MatchRecorder> {
 public:
  static constexpr const char* kFileName = "/lastMatch.replay";
  static inline Ref<MatchRecorder> current;

  // Called first by every level scene's builder.
  static void atLevelBuild(Engine& engine, bool record);
  // The next level built plays this recording instead of recording itself (ReplayPlayer).
  static void replayNext(std::shared_ptr<const ReplayFile> replay);
  // The newest finished or running recording of this run, if any ("Watch the replay").
  static std::shared_ptr<const ReplayFile> lastRecording();

  // What the check of the replay running now has found: where the match went another way
  // (empty while it goes as recorded), and whether it reached its recording's end exactly. It
  // outlives the level, which a replay's last frame may leave.
  struct Verdict {
    std::string divergence;
    std::string partedAt;  // where the recording and the game first differ: "day 2 (team 1), frame 300"
    bool ended = false, endMatched = false;
  };
  static const Verdict& verdict();

  bool replaying() const { return static_cast<bool>(expected_); }
  bool finished() const { return finished_; }

  // Replaying: the player is about to run the next recorded frame.
  void countFrame();
  // Replaying: the recording has no more frames; a match that was recording when its game
  // quit ends here, and is compared with its end.
  void endOfFrames() { finish("quit"); }

  bool hasUpdate() const override { return true; }
  void update() override;
  void destroyed() override;
  void applicationQuit() override;

 private:
  void capture(Engine& engine);
  void putBack(Engine& engine);
  uint64_t framesSoFar() const;
  ReplayFile::Mark markNow() const;
  void addMark();
  void finish(const char* endedBy);
  void write();

  ReplayFile file_;
  std::shared_ptr<InputLog> log_;
  std::shared_ptr<const ReplayFile> expected_;
  size_t nextMark_ = 0;
  uint64_t framesPlayed_ = 0;
  std::optional<std::pair<int, int>> lastDay_;  // day and team of the last mark
  bool finished_ = false;
};

}  // namespace ml
