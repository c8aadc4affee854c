#pragma once

#include <cstdint>
#include <vector>

#include "engine/cell_table.h"

namespace ml {

class GameObject;

// A list of objects per board cell, found in constant time: the cells' lists live in one vector
// and a cell table holds each cell's place in it (0: the cell has none yet). A list once made
// stays, empty or not, so that its place never changes.
class CellLists {
 public:
  const std::vector<GameObject*>& at(int x, int y) const {
    static const std::vector<GameObject*> none;
    const uint32_t place = places_.get(x, y);
    return place ? lists_[place - 1] : none;
  }
  std::vector<GameObject*>* find(int x, int y) {
    const uint32_t place = places_.get(x, y);
    return place ? &lists_[place - 1] : nullptr;
  }
  std::vector<GameObject*>& operator()(int x, int y) {
    uint32_t place = places_.get(x, y);
    if (!place) {
      lists_.emplace_back();
      place = static_cast<uint32_t>(lists_.size());
      places_.set(x, y, place);
    }
    return lists_[place - 1];
  }

 private:
  CellTable<uint32_t> places_;
  std::vector<std::vector<GameObject*>> lists_;
};

}  // namespace ml
