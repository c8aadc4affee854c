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

// What a walk asks of the map and of the knight, read once per search.
struct Walk {
  ptrdiff_t rows;
  int minX, maxX, minY, maxY;
  int team, strength, d, mergeLimit;

  Walk(const StrategyMap& map, int knightTeam, int knightStrength, int stepsPerDay, int limit)
      : rows(map.mapMaxY - map.mapMinY + 1),
        minX(map.mapMinX),
        maxX(map.mapMaxX),
        minY(map.mapMinY),
        maxY(map.mapMaxY),
        team(knightTeam),
        strength(knightStrength),
        d(stepsPerDay),
        mergeLimit(limit) {}
};

// One step of the neighbour walk from `position`: each neighbour inside the map that `isFound`
// does not know yet and that the knight may enter or pass gets its distance (`foreignDistance`
// for a foreign cell: the step rounded up to whole days) and is handed to `found`, in the
// board's neighbour order (x - 1, x + 1, y - 1, y + 1); one it may neither enter nor pass is
// handed to `refused` (that does not depend on where the knight comes from). The map's cells
// lie column by column, so the neighbours are found by their place in the map.
template <class IsFound, class Found, class Refused>
void stepFrom(const Walk& walk, StrategyMapField* position, int foreignDistance, IsFound isFound, Found found,
              Refused refused) {
  const int ownDistance = position->distanceCalc + 1;
  // (Written out for each of the four neighbours: the step is the search's innermost loop.)
  auto visit = [&](StrategyMapField * cell) __attribute__((always_inline)) {
    if (isFound(cell)) return;
    const bool own = cell->team == walk.team;
    if (cell->isMoveableWithin(walk.team, walk.strength, walk.mergeLimit))
      cell->setDistance(own ? ownDistance : foreignDistance, position, false);
    else if (own)  // a knight passes over its own land where it may not stop
      cell->setDistance(ownDistance, position, true);
    else
      return refused(cell);
    found(cell);
  };
  if (position->x > walk.minX) visit(position - walk.rows);
  if (position->x < walk.maxX) visit(position + walk.rows);
  if (position->y > walk.minY) visit(position - 1);
  if (position->y < walk.maxY) visit(position + 1);
}

// The open list: the cells found and not yet taken, the nearest first and, among cells at the
// same distance, the one found first (the order a list kept sorted by distance with a stable
// sort after every step gave). A cell found from one at distance t lies at most a day further
// (t + 1 to t + d), and cells are taken nearest first, so every open cell lies within d of the
// nearest: one first-in-first-out queue per distance modulo a power of two above d keeps the
// order (a power of two, so that the place of a distance is found without a division). A search
// finds each cell once, so each queue has room for every cell of the map; and no cell found
// while the nearest queue is taken joins that queue, so it is read straight through.
class OpenCells {
 public:
  void reset(int d, size_t cells) {
    size_t slots = 1;
    while (slots < static_cast<size_t>(d) + 1) slots *= 2;
    if (slots != slots_.size() || cells > room_) {
      room_ = std::max(cells, room_);
      cells_.assign(slots * room_, nullptr);
      slots_.resize(slots);
      for (size_t s = 0; s < slots; ++s) slots_[s].cells = cells_.data() + s * room_;
    }
    for (Slot& slot : slots_) slot.tail = 0;
    mask_ = slots - 1;
    nearest_ = 0;
    next_ = end_ = slots_[0].cells;
    size_ = 0;
  }
  bool empty() const { return size_ == 0; }
  void push(StrategyMapField* cell) {
    Slot& slot = slots_[static_cast<size_t>(cell->distanceCalc) & mask_];
    slot.cells[slot.tail++] = cell;
    ++size_;
  }
  // Takes the nearest cell (not when empty).
  StrategyMapField* take() {
    --size_;
    if (next_ == end_) toNearest();
    return *next_++;
  }

 private:
  struct Slot {
    StrategyMapField** cells = nullptr;  // room for every cell of the map
    size_t tail = 0;
  };
  // Reads on in the nearest queue that has cells left.
  void toNearest() {
    for (;;) {
      Slot& slot = slots_[nearest_ & mask_];
      if (end_ != slot.cells + slot.tail) {
        end_ = slot.cells + slot.tail;
        return;
      }
      slot.tail = 0;
      ++nearest_;
      next_ = end_ = slots_[nearest_ & mask_].cells;
    }
  }
  std::vector<Slot> slots_;
  std::vector<StrategyMapField*> cells_;
  size_t room_ = 0, mask_ = 0, nearest_ = 0, size_ = 0;
  StrategyMapField** next_ = nullptr;  // the cells of the nearest queue still to take, up to end_
  StrategyMapField** end_ = nullptr;
};

// The same order kept in a heap keyed by (distance, order found), for days of unusual length.
class OpenCellsHeap {
 public:
  void reset(int, size_t) {
    heap_.clear();
    order_ = 0;
  }
  bool empty() const { return heap_.empty(); }
  void push(StrategyMapField* cell) {
    heap_.push_back({cell->distanceCalc, order_++, cell});
    std::push_heap(heap_.begin(), heap_.end());
  }
  StrategyMapField* take() {
    std::pop_heap(heap_.begin(), heap_.end());
    StrategyMapField* cell = heap_.back().cell;
    heap_.pop_back();
    return cell;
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
  // The cells are gathered in room kept between searches, and handed out in one allocation of
  // their number.
  static std::vector<StrategyMapField*> gathered;
  gathered.clear();
  const int mergeLimit = StrategyMapField::mergeLimit();
  // Each search marks what it has found with a number of its own.
  const uint32_t mark = ++map.lastSearchMark;
  auto isFound = [mark](const StrategyMapField* c) { return c->foundBySearch == mark; };
  open.reset(d, map.cells().size());
  const Walk walk(map, team, strength, d, mergeLimit);
  StrategyMapField* start = map.getFieldByWorldPos(x, y);
  start->setDistance(0, nullptr, true);  // the knight's own cell is never a destination
  start->foundBySearch = mark;
  open.push(start);
  int iterations = 0;
  int dayEndFrom = -1, dayEnd = 0;  // where a foreign cell found from a cell at dayEndFrom lies
  while (!open.empty()) {
    if (++iterations > kMaxIterations) {
      logLine("Hard Exit");
      return std::nullopt;
    }
    StrategyMapField* p = open.take();
    if (leaveAtDistance > 0 && p->distanceCalc > leaveAtDistance) break;
    // The cells are taken in the order of distance: a day's end changes with it.
    if (p->distanceCalc != dayEndFrom) {
      dayEndFrom = p->distanceCalc;
      dayEnd = roundUpToDays(dayEndFrom + 1, d);
    }
    if (p->skippableIteratorCalc < d)
      stepFrom(
          walk, p, dayEnd, isFound,
          [&](StrategyMapField* n) {
            n->foundBySearch = mark;
            open.push(n);
          },
          // A cell the knight may neither enter nor pass is looked at once; its working
          // distances stay as they were.
          [mark](StrategyMapField* n) { n->foundBySearch = mark; });
    if (!p->onlySkippableCalc) {
      gathered.push_back(p);
      if (p->sumPoints >= minPoints) leaveAtDistance = roundUpToDays(p->distanceCalc, d);  // finish this day
    }
  }
  return std::vector<StrategyMapField*>(gathered.begin(), gathered.end());
}
}  // namespace

std::vector<StrategyMapField*> ReachSearch::neighbours(const std::vector<StrategyMapField*>& foundFields,
                                                       StrategyMapField* position, int team, int strength) {
  std::vector<StrategyMapField*> out;
  if (StrategyMap* map = StrategyMap::current()) {
    const uint32_t mark = ++map->lastSearchMark;  // like a search, it marks the cells it has set
    const int d = stepsPerDay();
    stepFrom(
        Walk(*map, team, strength, d, StrategyMapField::mergeLimit()), position,
        roundUpToDays(position->distanceCalc + 1, d),
        [&](const StrategyMapField* c) { return c->isInList(foundFields); },
        [&](StrategyMapField* c) {
          c->foundBySearch = mark;
          out.push_back(c);
        },
        [](StrategyMapField*) {});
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
