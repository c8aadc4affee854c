/*
 * Keeps one reading of a floor layer, refilled in place when the layer or its content version
 * differs, so a later call can change what an earlier reference shows.
 */
#include "ai/floor_cells.h"

#include "engine/engine.h"
#include "engine/tileset.h"
#include "rules/field.h"

namespace ml {

namespace {
FloorCells& kept() {
  static FloorCells cells;
  return cells;
}
// Otherwise a new scene's layer at the same address and version could pass for the old one.
const SceneStateReset resetFloorCells{[] { kept() = FloorCells{}; }};
}  // namespace

const FloorCells& FloorCells::of(const TilemapLayer& floor) {
  FloorCells& k = kept();
  if (k.layer == &floor && k.version == floor.contentVersion()) return k;
  k.layer = &floor;
  k.version = floor.contentVersion();
  k.bounds = floor.bounds();
  k.land.clear();
  k.buildable.clear();
  k.landCells.clear();
  if (k.bounds.empty()) return k;
  for (int x = k.bounds.minX; x <= k.bounds.maxX; ++x)
    for (int y = k.bounds.minY; y <= k.bounds.maxY; ++y) {
      const TileInfo* tile = floor.tileInfo(x, y);
      const bool land = tile && tile->collision == TileCollision::None;
      // Read before the push below, the size is this cell's own place: with three rows, column 1,
      // row 2 (from 0) gives 5.
      if (land) k.landCells.push_back(k.land.size());
      k.land.push_back(land);
      const GameObject* carried = floor.carriedObject(x, y);
      const Field* record = carried ? carried->get<Field>() : nullptr;
      k.buildable.push_back(record && record->buildable);
    }
  return k;
}

}  // namespace ml
