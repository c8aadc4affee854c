#include <iostream>
#include <memory>

#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"
#include "app/game.h"
#include "app/replay/replay_check.h"
#include "app/replay/replay_file.h"

namespace ml {

GameOptions replayOptions(const ReplayFile& replay) {
  GameOptions options;
  options.watchable = replay.watchable;
  options.computersOnly = replay.computersOnly;
  options.firstTeamStrength = replay.firstTeamStrength;
  options.recordMatches = false;  // a replay keeps nothing: no data folder, no recording
  return options;
}

// Plays a recording headless to its end and compares each day and the end with what was
// recorded.
int runReplayCommand(const std::vector<std::string>& args) {
  CommandLine line = CommandHelp::of("replay")->read(args);
  if (line.arguments().size() != 1) throw UsageError("replay needs one recording: marchlands replay FILE [--check]");
  const std::string path = line.arguments()[0];
  try {
    auto replay = std::make_shared<ReplayFile>(ReplayFile::load(path));
    const ReplayCheck check = ReplayCheck::of(replay);
    const std::string code = replay->battleCode();
    std::cout << "replay of " << replay->scene << (code.empty() ? "" : " " + code) << ", recorded by version "
              << (replay->version.empty() ? "?" : replay->version) << ": " << check.frames << " frames played\n";
    if (!check.matched) {
      std::cout << check.problem << "\n";
      return 1;
    }
    if (!replay->complete)
      std::cout << "the recording stops there (the match outgrew its bound); it matches up to there\n";
    else
      std::cout << "the replay matches its recording: it ends (" << replay->endedBy << ") on day " << replay->end->day
                << ", team " << replay->end->team << ", as recorded\n";
  } catch (const ReplayError& e) {
    std::cerr << "marchlands: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace ml
