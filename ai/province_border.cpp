#include "ai/province_border.h"

#include <cstdint>

#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "rules/area.h"
#include "rules/city.h"
#include "rules/field.h"
#include "rules/game_board.h"
#include "rules/neighbour_numbering.h"

namespace ml {

namespace {

// The borders worked out on one revision of the land and one version of one floor.
struct KeptBorders {
  uint64_t landRevision = ~uint64_t{0};
  const TilemapLayer* floor = nullptr;
  uint64_t floorVersion = 0;
  std::vector<std::pair<const City*, std::vector<Cell>>> borders;
  std::vector<Cell> unkept;  // of a capital that is going
};
KeptBorders& kept() {
  static KeptBorders k;
  return k;
}
const SceneStateReset resetBorders{[] { kept() = KeptBorders{}; }};

void measure(const City& city, const TilemapLayer& floor, std::vector<Cell>& out) {
  out.clear();
  const TilemapLayer::Bounds b = floor.bounds();
  const int width = b.maxX - b.minX + 1, height = b.maxY - b.minY + 1;
  std::vector<char> judged(b.empty() ? 0 : static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Each cell is judged when first met (the province's own cells too, as neighbours of others).
  Area::forEachOfCity(&city, [&](const Area* land) {
    for (int i = 0; i < 4; ++i) {
      const int x = neighbourX(i, land->cellX(), 1), y = neighbourY(i, land->cellY(), 1);
      if (x < b.minX || x > b.maxX || y < b.minY || y > b.maxY) continue;  // no floor out there
      char& met =
          judged[static_cast<size_t>(x - b.minX) * static_cast<size_t>(height) + static_cast<size_t>(y - b.minY)];
      if (met) continue;
      met = 1;
      if (const Area* next = Area::getAreaWithPosition(x, y); next && next->team == city.team) continue;
      if (!Field::hasFloorAtPosition(x, y)) continue;
      out.push_back({x, y});
    }
  });
}

}  // namespace

const std::vector<Cell>& ProvinceBorder::of(const City& city) {
  KeptBorders& k = kept();
  const GameBoard* board = GameBoard::gameboard.get();
  const TilemapLayer* floor = board ? board->tilemapFloor.get() : nullptr;
  if (!floor) {
    k.unkept.clear();  // no floor: no cell beside it has any
    return k.unkept;
  }
  // A capital that is going still holds its land until its object is gone, with no new revision.
  if (city.gameObject().destroyed()) {
    measure(city, *floor, k.unkept);
    return k.unkept;
  }
  if (k.landRevision != Area::revision() || k.floor != floor || k.floorVersion != floor->contentVersion()) {
    k.landRevision = Area::revision();
    k.floor = floor;
    k.floorVersion = floor->contentVersion();
    k.borders.clear();
  }
  for (auto& [capital, cells] : k.borders)
    if (capital == &city) return cells;
  k.borders.emplace_back(&city, std::vector<Cell>{});
  measure(city, *floor, k.borders.back().second);
  return k.borders.back().second;
}

}  // namespace ml
