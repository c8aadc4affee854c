#include "mapgen/map_builder_virtual_map.h"

#include "mapgen/neighbour_numbering.h"

namespace ml {

bool MapBuilderVirtualMap::IsPositionInWorld(int x, int y) const {
  return x >= 0 && x <= mapMaxX && y >= 0 && y <= mapMaxY;
}

const MapBuilderVirtualMapField* MapBuilderVirtualMap::FieldAt(int x, int y) const {
  if (!IsPositionInWorld(x, y)) return nullptr;
  const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
  if (ux >= allFields.size() || uy >= allFields[ux].size()) return nullptr;
  return &allFields[ux][uy];
}

MapBuilderVirtualMapField* MapBuilderVirtualMap::FieldAt(int x, int y) {
  return const_cast<Field*>(static_cast<const MapBuilderVirtualMap&>(*this).FieldAt(x, y));
}

bool MapBuilderVirtualMap::IsMoveable(int x, int y) const {
  const Field* field = FieldAt(x, y);
  return field && field->IsMoveable();
}

bool MapBuilderVirtualMap::IsBuildable(int x, int y) const {
  const Field* field = FieldAt(x, y);
  return field && field->buildable;
}

MapBuilderVirtualMapField* MapBuilderVirtualMap::Neighbour(int x, int y, int iterator) {
  return FieldAt(NeighbourX(iterator, x, 1), NeighbourY(iterator, y, 1));
}

std::size_t MapBuilderVirtualMap::CellCount() const {
  std::size_t count = 0;
  for (const auto& column : allFields) count += column.size();
  return count;
}

std::size_t MapBuilderVirtualMap::IndexOf(const Field& field) const {
  return static_cast<std::size_t>(field.x) * static_cast<std::size_t>(mapMaxY + 1) + static_cast<std::size_t>(field.y);
}

void MapBuilderVirtualMap::SetAllCrawlerChecked(bool value) {
  ForEachField([&](Field& f) { f.crawlerChecked = value; });
}

void MapBuilderVirtualMap::SetAllCrawlerChecked2(bool value) {
  ForEachField([&](Field& f) { f.crawlerChecked2 = value; });
}

void MapBuilderVirtualMap::SetAllForbidden(bool value) {
  ForEachField([&](Field& f) { f.fieldForbidden = value; });
}

void MapBuilderVirtualMap::SetAllAreaAdddedThisLoop(bool value) {
  ForEachField([&](Field& f) { f.areaAddedThisLoop = value; });
}

void MapBuilderVirtualMap::SetAllDistance(int value) {
  ForEachField([&](Field& f) { f.distance = value; });
}

void MapBuilderVirtualMap::SetAllPrefield(Field* value) {
  ForEachField([&](Field& f) { f.preField = value; });
}

}  // namespace ml
