#include "mapgen/map_builder_virtual_map.h"

namespace ml {

bool MapBuilderVirtualMap::isMoveable(int x, int y) const {
  const Field* field = fieldAt(x, y);
  return field && field->isMoveable();
}

bool MapBuilderVirtualMap::isBuildable(int x, int y) const {
  const Field* field = fieldAt(x, y);
  return field && field->buildable;
}

std::size_t MapBuilderVirtualMap::cellCount() const {
  std::size_t count = 0;
  for (const auto& column : allFields) count += column.size();
  return count;
}

std::size_t MapBuilderVirtualMap::indexOf(const Field& field) const {
  return static_cast<std::size_t>(field.x) * static_cast<std::size_t>(mapMaxY + 1) + static_cast<std::size_t>(field.y);
}

void MapBuilderVirtualMap::setAllCrawlerChecked(bool value) {
  forEachField([&](Field& f) { f.crawlerChecked = value; });
}

void MapBuilderVirtualMap::setAllCrawlerChecked2(bool value) {
  forEachField([&](Field& f) { f.crawlerChecked2 = value; });
}

void MapBuilderVirtualMap::setAllForbidden(bool value) {
  forEachField([&](Field& f) { f.fieldForbidden = value; });
}

void MapBuilderVirtualMap::setAllAreaAddedThisLoop(bool value) {
  forEachField([&](Field& f) { f.areaAddedThisLoop = value; });
}

void MapBuilderVirtualMap::setAllDistance(int value) {
  forEachField([&](Field& f) { f.distance = value; });
}

void MapBuilderVirtualMap::setAllPreField(Field* value) {
  forEachField([&](Field& f) { f.preField = value; });
}

}  // namespace ml
