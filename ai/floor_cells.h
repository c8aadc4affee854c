#pragma once

#include <cstdint>
#include <vector>

#include "engine/tilemap_layer.h"

namespace ml {

// What the floor layer says of each cell of its bounds (column by column): whether it is land,
// and whether its floor record lets a building stand there. Worked out again only when a tile
// of the floor changes; forgotten with the scene.
struct FloorCells {
  const TilemapLayer* layer = nullptr;
  uint64_t version = 0;
  TilemapLayer::Bounds bounds;
  std::vector<char> land, buildable;
  std::vector<size_t> landCells;  // the places of the land cells, in order

  // The cells of `floor` as it is now.
  static const FloorCells& of(const TilemapLayer& floor);
};

}  // namespace ml
