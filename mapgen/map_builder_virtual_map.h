#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "mapgen/map_builder_virtual_map_field.h"

namespace ml {

// The generator's own grid for one run: the terrain painted so far, the owner of every cell and
// the scratch marks of its fills and searches. Cells are reached as allFields[x][y]; a full scan
// runs x ascending and y ascending within each x.
class MapBuilderVirtualMap {
 public:
  using Field = MapBuilderVirtualMapField;

  // The grid of the current run; reads as none once its generator is gone.
  static inline std::weak_ptr<MapBuilderVirtualMap> mapBuilderVirtualMap;

  std::vector<std::vector<Field>> allFields;
  int mapMaxX = -1;
  int mapMaxY = -1;

  bool IsPositionInWorld(int x, int y) const;
  bool IsMoveable(int x, int y) const;
  bool IsBuildable(int x, int y) const;

  // The cell at (x, y), none outside the grid.
  Field* FieldAt(int x, int y);
  const Field* FieldAt(int x, int y) const;
  // The neighbour of (x, y) with the given iterator (0 to 3) at distance 1, none outside.
  Field* Neighbour(int x, int y, int iterator);
  Field* Neighbour(const Field& field, int iterator) { return Neighbour(field.x, field.y, iterator); }

  // Every cell in scan order.
  template <class F>
  void ForEachField(F&& visit) {
    for (auto& column : allFields)
      for (Field& field : column) visit(field);
  }

  std::size_t CellCount() const;
  // A dense number per cell, for visited lists kept outside the cells.
  std::size_t IndexOf(const Field& field) const;

  void SetAllCrawlerChecked(bool value);
  void SetAllCrawlerChecked2(bool value);
  void SetAllForbidden(bool value);
  void SetAllAreaAdddedThisLoop(bool value);
  void SetAllDistance(int value);
  void SetAllPrefield(Field* value);
};

}  // namespace ml
