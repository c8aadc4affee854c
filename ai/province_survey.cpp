#include "ai/province_survey.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "ai/contiguous_capitals.h"
#include "ai/province_border.h"
#include "ai/strategy_map.h"
#include "engine/log.h"
#include "rules/area.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/defence_rule.h"
#include "rules/neighbour_numbering.h"
#include "rules/unit.h"

namespace ml {

int ProvinceSurvey::countFreeCellsNearby(const StrategyMap& map, const City& city) {
  const int x0 = city.cellX(), y0 = city.cellY();
  if (!map.isWorldPositionInWorld(x0, y0)) return 0;
  constexpr int kMaxCellsTaken = 500;
  const int width = map.mapMaxX - map.mapMinX + 1, height = map.mapMaxY - map.mapMinY + 1;
  std::vector<char> visited(static_cast<size_t>(width * height), 0);
  auto visit = [&](int x, int y) -> char& {
    return visited[static_cast<size_t>((x - map.mapMinX) * height + (y - map.mapMinY))];
  };
  std::deque<const StrategyMapField*> queue{map.getFieldByWorldPos(x0, y0)};
  visit(x0, y0) = 1;
  int taken = 0, free = 0;
  while (!queue.empty()) {
    if (taken >= kMaxCellsTaken) {
      logLine("Hard Exit!");
      return kMaxCellsTaken;
    }
    const StrategyMapField* cell = queue.front();
    queue.pop_front();
    ++taken;
    for (int i = 0; i < 4; ++i) {
      const int x = neighbourX(i, cell->x, 1), y = neighbourY(i, cell->y, 1);
      if (!map.isWorldPositionInWorld(x, y) || visit(x, y)) continue;
      visit(x, y) = 1;
      const StrategyMapField* next = map.getFieldByWorldPos(x, y);
      if (next->team != city.team && !next->isMoveable(city.team, 1)) continue;
      queue.push_back(next);
      if (next->team != city.team) ++free;
    }
  }
  return free;
}

int ProvinceSurvey::weakestDefenceNearby(const City& city) {
  int weakest = 5;  // 5: no foreign land borders the province
  for (const Cell cell : ProvinceBorder::of(city)) {
    // Only a defence below the weakest so far can change the answer.
    weakest = std::min(weakest, DefenceRule::strengthToMoveWithNeighbours(cell.x, cell.y, city.team, weakest));
    if (weakest == 0) break;  // no defence is weaker
  }
  return weakest;
}

int ProvinceSurvey::WeakestBorders::of(const City& city) {
  for (const auto& [capital, weakest] : measured_)
    if (capital == &city) return weakest;
  measured_.emplace_back(&city, weakestDefenceNearby(city));
  return measured_.back().second;
}

ProvinceSurvey::Statistics ProvinceSurvey::statistics(const StrategyMap* map, const City& city) {
  Statistics s;
  s.freeCells = map ? countFreeCellsNearby(*map, city) : 0;
  s.rawIncome = city.income;
  Unit::forEachOfCity(&city, [&](const Unit* u) {
    ++s.unitAmount[std::clamp(u->strength, 1, 4)];
    s.rawIncome += u->getMaintenance();
  });
  s.farmAmount = Building::countByCity(&city, BuildingType::Farm);
  for (City* other : contiguousCapitals(city)) {
    int raw = other->income;
    Unit::forEachOfCity(other, [&](const Unit* u) {
      ++s.enemyUnitAmount[std::clamp(u->strength, 1, 4)];
      raw += u->getMaintenance();
    });
    s.maxRawIncomeEnemy = std::max(s.maxRawIncomeEnemy, raw);
  }
  return s;
}

}  // namespace ml
