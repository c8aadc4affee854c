#include "ai/province_border.h"

#include <cstdint>

#include "ai/floor_cells.h"
#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "rules/area.h"
#include "rules/city.h"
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
  // The cells of the floor's bounds, column by column, each with the number of the last measure
  // that met it; cells without floor carry the highest number, so that every measure passes
  // over them. Made again for each version of the floor.
  static constexpr uint32_t kNoFloor = ~uint32_t{0};
  const TilemapLayer* metFloor = nullptr;
  uint64_t metFloorVersion = 0;
  TilemapLayer::Bounds bounds;
  std::vector<uint32_t> metBy;
  uint32_t measures = 0;
};
KeptBorders& kept() {
  static KeptBorders k;
  return k;
}
const SceneStateReset resetBorders{[] { kept() = KeptBorders{}; }};

void measure(const City& city, const TilemapLayer& floor, std::vector<Cell>& out) {
  out.clear();
  KeptBorders& k = kept();
  if (k.metFloor != &floor || k.metFloorVersion != floor.contentVersion()) {
    k.metFloor = &floor, k.metFloorVersion = floor.contentVersion();
    const FloorCells& cells = FloorCells::of(floor);
    k.bounds = cells.bounds;
    k.metBy.clear();
    k.measures = 0;
    for (const char land : cells.land) k.metBy.push_back(land ? 0 : KeptBorders::kNoFloor);
  }
  if (++k.measures == KeptBorders::kNoFloor) {
    for (uint32_t& n : k.metBy) n = n == KeptBorders::kNoFloor ? n : 0;
    k.measures = 1;
  }
  const TilemapLayer::Bounds b = k.bounds;
  const int height = b.maxY - b.minY + 1;
  Area::forEachOfCity(&city, [&](const Area* land) {
    for (int i = 0; i < 4; ++i) {
      const int x = neighbourX(i, land->cellX(), 1), y = neighbourY(i, land->cellY(), 1);
      // Outside the floor's bounds no cell has floor.
      if (x < b.minX || x > b.maxX || y < b.minY || y > b.maxY) continue;
      uint32_t& met =
          k.metBy[static_cast<size_t>(x - b.minX) * static_cast<size_t>(height) + static_cast<size_t>(y - b.minY)];
      if (met >= k.measures) continue;  // met in this measure, or without floor
      met = k.measures;
      if (const Area* next = Area::getAreaWithPosition(x, y); next && next->team == city.team) continue;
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
