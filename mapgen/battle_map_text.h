#pragma once

#include <string>

#include "mapgen/map_builder.h"

namespace ml {

// The layers of a generated map as text grids, read like the screen: first row = highest y,
// x grows to the right, one character per cell, every row ended by a newline. The generator's
// ids say what a cell is.
//   floor:   . land  ~ water  T forest  ^ mountain  = bridge  | plank  (blank: empty, ? other)
//   area:    . nobody  1 to 6 team
//   objects: . nothing  C capital  k knight  b bush
// The grid covers the working grid of the latest run, or else the floor layer's bounds.
std::string floorText(const MapBuilder& builder);
std::string areaText(const MapBuilder& builder);
std::string objectsText(const MapBuilder& builder);

// The three grids side by side under the headers "floor", "area" and "objects".
std::string battleMapText(const MapBuilder& builder);

}  // namespace ml
