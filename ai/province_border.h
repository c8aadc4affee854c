#pragma once

#include <vector>

#include "engine/vec.h"

namespace ml {

class City;

// The cells on which a province's border is defended or attacked: each cell beside one of the
// province's cells that has floor and is not land of the province's team, once, in the order
// first met. Kept until the land or the floor changes; the pieces on them are not part of it.
class ProvinceBorder {
 public:
  // Valid until the next call.
  static const std::vector<Cell>& of(const City& city);
};

}  // namespace ml
