#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "mapgen/map_builder_virtual_map_field.h"
#include "rules/neighbour_numbering.h"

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

  bool isPositionInWorld(int x, int y) const { return x >= 0 && x <= mapMaxX && y >= 0 && y <= mapMaxY; }
  bool isMoveable(int x, int y) const;
  bool isBuildable(int x, int y) const;

  // The cell at (x, y), none outside the grid. (Inline, as the generator's walks ask for
  // neighbours millions of times a second.)
  const Field* fieldAt(int x, int y) const {
    if (!isPositionInWorld(x, y)) return nullptr;
    const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
    if (ux >= allFields.size() || uy >= allFields[ux].size()) return nullptr;
    return &allFields[ux][uy];
  }
  Field* fieldAt(int x, int y) {
    return const_cast<Field*>(static_cast<const MapBuilderVirtualMap&>(*this).fieldAt(x, y));
  }
  // The neighbour of (x, y) with the given iterator (0 to 3) at distance 1, none outside.
  Field* neighbour(int x, int y, int iterator) {
    return fieldAt(neighbourX(iterator, x, 1), neighbourY(iterator, y, 1));
  }
  Field* neighbour(const Field& field, int iterator) { return neighbour(field.x, field.y, iterator); }

  // Every cell in scan order.
  template <class F>
  void forEachField(F&& visit) {
    for (auto& column : allFields)
      for (Field& field : column) visit(field);
  }

  std::size_t cellCount() const;
  // A dense number per cell, for visited lists kept outside the cells.
  std::size_t indexOf(const Field& field) const;

  void setAllCrawlerChecked(bool value);
  void setAllCrawlerChecked2(bool value);
  void setAllForbidden(bool value);
  void setAllAreaAddedThisLoop(bool value);
  void setAllDistance(int value);
  void setAllPreField(Field* value);
};

}  // namespace ml
