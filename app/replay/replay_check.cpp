#include "app/replay/replay_check.h"

#include "app/commands/commands.h"
#include "app/game.h"
#include "app/replay/replay_player.h"
#include "engine/engine.h"

namespace ml {

ReplayCheck ReplayCheck::of(std::shared_ptr<const ReplayFile> replay) {
  Engine engine;
  Game::setUp(engine, replayOptions(*replay));
  Game::start(engine, "Home");
  ReplayPlayer player(replay);
  player.begin(engine);
  while (!player.atEnd() && player.mismatch().empty()) player.playFrame(engine);
  if (player.atEnd()) player.endOfFrames();
  ReplayCheck check;
  check.frames = player.frame();
  check.problem = player.mismatch();
  if (check.problem.empty() && replay->complete && !player.endMatched())
    check.problem = "the replay did not reach the end of its recording";
  check.matched = check.problem.empty();
  return check;
}

}  // namespace ml
