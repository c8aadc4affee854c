#include "ai/knight_target_rating.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ai/reach_search.h"
#include "ai/strategy_map.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/unit.h"

namespace ml {

namespace {
int stepsPerDay() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board ? board->unitsMovingDistance : 3;
}
int playingTeam() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board ? board->currentTeam : 1;
}
}  // namespace

StrategyMapField* KnightTargetRating::setSumPointsForUnit(const std::vector<StrategyMapField*>& list) const {
  const int d = stepsPerDay();
  const double percent = map_.ratingDistanceCostPercent;
  // The first cell that no other goes before in StrategyMapField::sortByUnitPoints.
  StrategyMapField* best = nullptr;
  auto keepBest = [&best](StrategyMapField* f) {
    if (!best || StrategyMapField::sortByUnitPoints(f, best)) best = f;
  };
  // At the full cost of a day the quotient cut towards zero is the whole-number quotient, and
  // the days rounded up are worked out in whole numbers.
  const bool wholeNumbers = d > 0 && percent == 1.0;
  if (wholeNumbers) {
    int daysAt = -1, days = 1;  // the days of travel to the last distance looked at
    for (StrategyMapField* f : list) {
      // (A search's cells come in the order of distance: the days change seldom.)
      if (f->distance != daysAt) daysAt = f->distance, days = f->distance > 0 ? (f->distance + d - 1) / d : 1;
      f->sumPointsForUnit = std::max(0, days == 1 ? f->sumPoints : f->sumPoints / days);
      keepBest(f);
    }
    return best;
  }
  for (StrategyMapField* f : list) {
    const double days = std::max(1.0, std::ceil(static_cast<double>(f->distance) / d));
    f->sumPointsForUnit = std::max(0, static_cast<int>(f->sumPoints / (percent * days)));
    keepBest(f);
  }
  return best;
}

void KnightTargetRating::getUnitsBestFieldForOptionalMerge(int x, int y, const KnightReach* made) const {
  if (!map_.isWorldPositionInWorld(x, y)) return;
  const int u = map_.getFieldByWorldPos(x, y)->unitStrength;
  if (u > 3) return;  // a strength-4 knight never merges
  const int team = playingTeam();
  const int d = stepsPerDay();
  // A search without a bound takes the cells nearest first, like the one-day search, and goes
  // on at least to the end of the first day; until then the two take the same cells and set
  // the same working distances, so the first day of the knight's own search is the answer.
  std::optional<std::vector<StrategyMapField*>> searched;
  const std::vector<StrategyMapField*>* reachable = nullptr;
  if (made && made->team == team && made->strength == u && d > 0) {
    reachable = &made->cells;
  } else {
    searched = ReachSearch::reachableFields(x, y, team, u, 500, d);
    if (!searched) return;
    reachable = &*searched;
  }
  // (The cells come in the order of distance; the partners' searches below overwrite it.)
  const auto today = std::find_if(reachable->begin(), reachable->end(),
                                  [d](const StrategyMapField* c) { return c->distanceCalc > d; });
  // The money a merge needs is asked once per partner's capital and level: the plan changes
  // neither.
  struct Asked {
    const City* province;
    int level;
    bool enough;
  };
  std::array<Asked, 8> asked;
  size_t askedCount = 0;
  auto enoughMoney = [&](const City& province, int level) {
    for (size_t i = 0; i < askedCount; ++i)
      if (asked[i].province == &province && asked[i].level == level) return asked[i].enough;
    const bool enough = province.hasCityEnoughMoneyForMerge(u, level);
    if (askedCount < asked.size()) asked[askedCount++] = {&province, level, enough};
    return enough;
  };
  for (auto it = reachable->begin(); it != today; ++it) {
    StrategyMapField* c = *it;
    if (c->team != team || c->unitStrength <= 0 || u + c->unitStrength > 4) continue;
    if (const City* province = c->city.get(); province && enoughMoney(*province, c->unitStrength))
      planMerge(*c, u, c->unitStrength);
  }
}

void KnightTargetRating::setPointsForMergeUnit(int x, int y, int unitStrength, int otherUnitStrength) const {
  const int s = unitStrength + otherUnitStrength;
  if (s > 4 || !map_.isWorldPositionInWorld(x, y)) return;
  StrategyMapField* partner = map_.getFieldByWorldPos(x, y);
  const City* province = partner->city.get();
  if (partner->unitStrength <= 0 || !province || !province->hasCityEnoughMoneyForMerge(unitStrength, otherUnitStrength))
    return;
  planMerge(*partner, unitStrength, otherUnitStrength);
}

void KnightTargetRating::planMerge(StrategyMapField& partner, int unitStrength, int otherUnitStrength) const {
  const int x = partner.x, y = partner.y, s = unitStrength + otherUnitStrength;
  const auto reachable = ReachSearch::reachableFields(x, y, playingTeam(), s, 500, stepsPerDay());
  const int e = s == 4 ? 5 : s;
  int alone = 0, merged = 0;
  if (reachable)
    for (const StrategyMapField* c : *reachable) {
      if (c->fieldStrength < otherUnitStrength) alone = std::max(alone, c->sumPoints);
      if (c->fieldStrength < e) {
        const int share = static_cast<int>(static_cast<double>(c->sumPoints) / e / unitStrength);
        merged = std::max(merged, static_cast<int>(static_cast<double>(map_.ratingPlannedMergePercent) * share));
      }
    }
  if (merged <= 0 || merged <= alone) return;
  if (const Unit* other = Unit::getUnitByPosition(x, y); other && other->moved) merged += map_.ratingMergeWithMovedUnit;
  partner.sumPoints = merged;
}

}  // namespace ml
