#include "rules/match_history.h"

#include "engine/engine.h"
#include "rules/area.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/unit.h"

namespace ml {

namespace {
const SceneStateReset resetHistory{[] { MatchHistory::current = nullptr; }};
}  // namespace

std::vector<int> MatchHistory::teams() const {
  std::vector<int> out;
  for (int t = 1; t <= kTeams; ++t)
    for (const Sample& s : samples_)
      if (s.land[static_cast<size_t>(t)] > 0) {
        out.push_back(t);
        break;
      }
  return out;
}

void MatchHistory::update() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board || ended_ || board->configureGame) return;
  if (board->day != lastDay_) {
    lastDay_ = board->day;
    take(board->day);
  }
  if (board->gameOver) {
    ended_ = true;
    if (!samples_.empty() && samples_.back().day == board->day) samples_.pop_back();  // the end replaces it
    take(board->day);
  }
}

void MatchHistory::take(int day) {
  Sample s;
  s.day = day;
  for (const Area* a : Area::land())
    if (a->team >= 1 && a->team <= kTeams) ++s.land[static_cast<size_t>(a->team)];
  for (int t = 1; t <= kTeams; ++t) {
    City::forEachOfTeam(t, [&](const City* c) { s.income[static_cast<size_t>(t)] += c->income; });
    s.knights[static_cast<size_t>(t)] = static_cast<int>(Unit::getUnitsByTeam(t).size());
  }
  samples_.push_back(s);
}

}  // namespace ml
