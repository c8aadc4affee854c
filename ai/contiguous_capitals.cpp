#include "ai/contiguous_capitals.h"

#include <algorithm>

#include "ai/strategy_map.h"
#include "rules/area.h"
#include "rules/city.h"
#include "rules/neighbour_numbering.h"

namespace ml {

std::vector<City*> contiguousCapitals(const City& city) {
  std::vector<City*> out;
  StrategyMap* map = StrategyMap::current();
  if (!map) return out;
  Area::forEachOfCity(&city, [&](const Area* land) {
    for (int i = 0; i < 4; ++i) {
      const int x = neighbourX(i, land->cellX(), 1);
      const int y = neighbourY(i, land->cellY(), 1);
      if (!map->isWorldPositionInWorld(x, y)) continue;
      City* other = map->getFieldByWorldPos(x, y)->city.get();
      if (other && other != &city && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
  });
  return out;
}

}  // namespace ml
