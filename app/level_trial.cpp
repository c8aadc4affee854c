#include "app/level_trial.h"

#include <algorithm>
#include <sstream>

#include "app/game.h"
#include "app/simulation.h"
#include "engine/engine.h"
#include "engine/rounding.h"
#include "rules/area.h"
#include "rules/game_board.h"
#include "rules/level_board.h"

namespace ml {

LevelTrial::Result LevelTrial::play(const std::string& assetsDir) const {
  Engine engine;
  GameOptions options = GameOptions::unwatchedComputers(seed);
  options.assetsDir = assetsDir;
  options.firstTeamStrength = strength;
  Game::setUp(engine, options);
  Game::start(engine, "Home");
  engine.loadScene(level);
  engine.frame(0);
  Result result;
  const GameBoard* board = GameBoard::gameboard.get();
  const LevelBoard* config = LevelBoard::levelBoard.get();
  if (!board || !config) return result;
  // A challenge counts its days from the first: a win on day index goalDays or later is too late.
  const int limit = config->goalDays > 0 ? std::min(maxDays, config->goalDays) : maxDays;
  auto share = [] {
    double total = 0;
    for (int count : Area::areaAmountByTeam) total += count;
    return total > 0 ? roundToIntHalfEven(Area::areaAmountByTeam[0] / total * 100.0) : 0;
  };
  result.peakShare = share();
  const SimulationResult match = runMatch(engine, limit, 1.0f, 2000LL * limit + 20000,
                                          [&] { result.peakShare = std::max(result.peakShare, share()); });
  result.stalled = match.stalled;
  result.days = board->day;
  result.won = match.winner == 1 && board->day < limit;
  return result;
}

std::string LevelTrial::Result::text() const {
  std::ostringstream out;
  out << won << ' ' << stalled << ' ' << days << ' ' << peakShare;
  return out.str();
}

LevelTrial::Result LevelTrial::Result::fromText(const std::string& text) {
  Result r;
  std::istringstream in(text);
  in >> r.won >> r.stalled >> r.days >> r.peakShare;
  return r;
}

}  // namespace ml
