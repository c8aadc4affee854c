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
// `found`, in the board's neighbour order (x - 1, x + 1, y - 1, y + 1). The map's cells lie
// column by column, so the neighbours are found by their place in the map.
template <class IsFound, class Found>
void stepFrom(StrategyMap& map, StrategyMapField* position, int team, int strength, int d, int mergeLimit,
              IsFound isFound, Found found) {
  const ptrdiff_t rows = map.mapMaxY - map.mapMinY + 1;
  StrategyMapField* next[4] = {
      position->x > map.mapMinX ? position - rows : nullptr, position->x < map.mapMaxX ? position + rows : nullptr,
      position->y > map.mapMinY ? position - 1 : nullptr, position->y < map.mapMaxY ? position + 1 : nullptr};
  for (StrategyMapField* cell : next) {
    if (!cell || isFound(cell)) continue;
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
// sort after every step gave). A cell found from one at distance t lies at most a day further
// (t + 1 to t + d), and cells are taken nearest first, so every open cell lies within d of the
// nearest: one first-in-first-out queue per distance modulo a power of two above d keeps the
// order (a power of two, so that the place of a distance is found without a division).
class OpenCells {
 public:
  void reset(int d) {
    size_t slots = 1;
    while (slots < static_cast<size_t>(d) + 1) slots *= 2;
    slots_.resize(slots);
    mask_ = slots - 1;
    for (Slot& slot : slots_) {
      slot.cells.clear();
      slot.head = 0;
    }
    nearest_ = 0;
    size_ = 0;
  }
  bool empty() const { return size_ == 0; }
  void push(StrategyMapField* cell) {
    slots_[static_cast<size_t>(cell->distanceCalc) & mask_].cells.push_back(cell);
    ++size_;
  }
  StrategyMapField* front() {
    for (;;) {
      Slot& slot = slots_[nearest_ & mask_];
      if (slot.head < slot.cells.size()) return slot.cells[slot.head];
      slot.cells.clear();
      slot.head = 0;
      ++nearest_;
    }
  }
  void pop() {
    front();
    ++slots_[nearest_ & mask_].head;
    --size_;
  }

 private:
  struct Slot {
    std::vector<StrategyMapField*> cells;
    size_t head = 0;
  };
  std::vector<Slot> slots_;
  size_t mask_ = 0, nearest_ = 0, size_ = 0;
};

// The same order kept in a heap keyed by (distance, order found), for days of unusual length.
class OpenCellsHeap {
 public:
  void reset(int) {
    heap_.clear();
    order_ = 0;
  }
  bool empty() const { return heap_.empty(); }
  void push(StrategyMapField* cell) {
    heap_.push_back({cell->distanceCalc, order_++, cell});
    std::push_heap(heap_.begin(), heap_.end());
  }
  StrategyMapField* front() { return heap_.front().cell; }
  void pop() {
    std::pop_heap(heap_.begin(), heap_.end());
    heap_.pop_back();
  }

 private:
  struct Entry {
    int distance;
    uint32_t order;
    StrategyMapField* cell;
    // The heap keeps its greatest element first: the nearest, earliest found cell is "greatest".
    bool operator<(const Entry& other) const {
      return distance != other.distance ? distance > other.distance : order > other.order;
    }
  };
  std::vector<Entry> heap_;
  uint32_t order_ = 0;
};

template <class Open>
std::optional<std::vector<StrategyMapField*>> search(Open& open, StrategyMap& map, int x, int y, int team, int strength,
                                                     int minPoints, int leaveAtDistance, int d) {
  std::vector<StrategyMapField*> result;
  // Most searches find fewer cells: one allocation, small enough for the allocator's fast path.
  result.reserve(std::min<size_t>(map.cells().size(), 96));
  const int mergeLimit = StrategyMapField::mergeLimit();
  // Each search marks what it has found with a number of its own.
  const uint32_t mark = ++map.lastSearchMark;
  auto isFound = [mark](const StrategyMapField* c) { return c->foundBySearch == mark; };
  open.reset(d);
  StrategyMapField* start = map.getFieldByWorldPos(x, y);
  start->setDistance(0, nullptr, true);  // the knight's own cell is never a destination
  start->foundBySearch = mark;
  open.push(start);
  int iterations = 0;
  while (!open.empty()) {
    if (++iterations > kMaxIterations) {
      logLine("Hard Exit");
      return std::nullopt;
    }
    StrategyMapField* p = open.front();
    if (leaveAtDistance > 0 && p->distanceCalc > leaveAtDistance) return result;
    open.pop();
    if (p->skippableIteratorCalc < d)
      stepFrom(map, p, team, strength, d, mergeLimit, isFound, [&](StrategyMapField* n) {
        n->foundBySearch = mark;
        open.push(n);
      });
    if (!p->onlySkippableCalc) {
      result.push_back(p);
      if (p->sumPoints >= minPoints) leaveAtDistance = roundUpToDays(p->distanceCalc, d);  // finish this day
    }
  }
  return result;
}
}  // namespace

std::vector<StrategyMapField*> ReachSearch::neighbours(const std::vector<StrategyMapField*>& foundFields,
                                                       StrategyMapField* position, int team, int strength) {
  std::vector<StrategyMapField*> out;
  if (StrategyMap* map = StrategyMap::current()) {
    const uint32_t mark = ++map->lastSearchMark;  // like a search, it marks the cells it has set
    stepFrom(
        *map, position, team, strength, stepsPerDay(), StrategyMapField::mergeLimit(),
        [&](const StrategyMapField* c) { return c->isInList(foundFields); },
        [&](StrategyMapField* c) {
          c->foundBySearch = mark;
          out.push_back(c);
        });
  }
  return out;
}

std::optional<std::vector<StrategyMapField*>> ReachSearch::reachableFields(int x, int y, int team, int strength,
                                                                           int minPoints, int leaveAtDistance) {
  StrategyMap* map = StrategyMap::current();
  if (!map || !map->isWorldPositionInWorld(x, y)) return std::vector<StrategyMapField*>{};
  const int d = stepsPerDay();
  // Both kept between searches for their memory.
  static OpenCells open;
  static OpenCellsHeap openHeap;
  if (d >= 1 && d <= 64) return search(open, *map, x, y, team, strength, minPoints, leaveAtDistance, d);
  return search(openHeap, *map, x, y, team, strength, minPoints, leaveAtDistance, d);
}

}  // namespace ml
