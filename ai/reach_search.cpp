#include "ai/reach_search.h"

#include <algorithm>
#include <cmath>

#include "ai/strategy_map.h"
#include "engine/log.h"
#include "rules/game_board.h"

namespace ml {

namespace {
constexpr int kMaxIterations = 1000;

int stepsPerDay() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board ? board->unitsMovingDistance : 3;
}
int roundUpToDays(int distance, int d) {
  if (distance >= 0 && d > 0) return (distance + d - 1) / d * d;
  return d * static_cast<int>(std::ceil(static_cast<double>(distance) / d));
}

// One step of the neighbour walk from `position`: each neighbour inside the map that `isFound`
// does not know yet and that the knight may enter or pass gets its distance and is handed to
// `found`, in the board's neighbour order.
template <class IsFound, class Found>
void stepFrom(StrategyMap& map, StrategyMapField* position, int team, int strength, int d, int mergeLimit,
              IsFound isFound, Found found) {
  const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
  for (int i = 0; i < 4; ++i) {
    const int x = position->x + dx[i], y = position->y + dy[i];
    if (!map.isWorldPositionInWorld(x, y)) continue;
    StrategyMapField* cell = map.getFieldByWorldPos(x, y);
    if (isFound(cell)) continue;
    int distance = position->distanceCalc + 1;
    if (cell->team != team) distance = roundUpToDays(distance, d);  // a foreign cell ends the day's walk
    if (cell->isMoveableWithin(team, strength, mergeLimit))
      cell->setDistance(distance, position, false);
    else if (cell->team == team)  // a knight passes over its own land where it may not stop
      cell->setDistance(distance, position, true);
    else
      continue;
    found(cell);
  }
}

// The open list: the cells found and not yet taken, the nearest first and, among cells at the
// same distance, the one found first (the order a list kept sorted by distance with a stable
// sort after every step gives).
struct OpenCell {
  int distance;
  uint32_t order;
  StrategyMapField* cell;
  // The heap keeps its greatest element first: the nearest, earliest found cell is "greatest".
  bool operator<(const OpenCell& other) const {
    return distance != other.distance ? distance > other.distance : order > other.order;
  }
};
}  // namespace

std::vector<StrategyMapField*> ReachSearch::neighbours(const std::vector<StrategyMapField*>& foundFields,
                                                       StrategyMapField* position, int team, int strength) {
  std::vector<StrategyMapField*> out;
  if (StrategyMap* map = StrategyMap::current())
    stepFrom(
        *map, position, team, strength, stepsPerDay(), StrategyMapField::mergeLimit(),
        [&](const StrategyMapField* c) { return c->isInList(foundFields); },
        [&](StrategyMapField* c) { out.push_back(c); });
  return out;
}

std::optional<std::vector<StrategyMapField*>> ReachSearch::reachableFields(int x, int y, int team, int strength,
                                                                           int minPoints, int leaveAtDistance) {
  std::vector<StrategyMapField*> result;
  StrategyMap* map = StrategyMap::current();
  if (!map || !map->isWorldPositionInWorld(x, y)) return result;
  const int d = stepsPerDay();
  const int mergeLimit = StrategyMapField::mergeLimit();
  // Each search marks what it has found with a number of its own.
  const uint32_t mark = ++map->lastSearchMark;
  auto isFound = [mark](const StrategyMapField* c) { return c->foundBySearch == mark; };

  static std::vector<OpenCell> open;  // kept between searches for its memory
  open.clear();
  uint32_t order = 0;
  StrategyMapField* start = map->getFieldByWorldPos(x, y);
  start->setDistance(0, nullptr, true);  // the knight's own cell is never a destination
  start->foundBySearch = mark;
  open.push_back({0, order++, start});
  int iterations = 0;
  while (!open.empty()) {
    if (++iterations > kMaxIterations) {
      logLine("Hard Exit");
      return std::nullopt;
    }
    StrategyMapField* p = open.front().cell;
    if (leaveAtDistance > 0 && p->distanceCalc > leaveAtDistance) return result;
    std::pop_heap(open.begin(), open.end());
    open.pop_back();
    if (p->skippableIteratorCalc < d)
      stepFrom(*map, p, team, strength, d, mergeLimit, isFound, [&](StrategyMapField* n) {
        n->foundBySearch = mark;
        open.push_back({n->distanceCalc, order++, n});
        std::push_heap(open.begin(), open.end());
      });
    if (!p->onlySkippableCalc) {
      result.push_back(p);
      if (p->sumPoints >= minPoints) leaveAtDistance = roundUpToDays(p->distanceCalc, d);  // finish this day
    }
  }
  return result;
}

}  // namespace ml
