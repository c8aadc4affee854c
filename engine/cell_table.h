#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ml {

// A value per board cell, looked up in constant time: a dense table over the cells set so far
// (it grows as cells are set, with room to spare), and a map for the rare cell far outside a
// board. A cell never set reads as the default value.
template <class T>
class CellTable {
 public:
  T get(int x, int y) const {
    if (inside(x, y)) return cells_[indexOf(x, y)];
    if (far_.empty()) return T{};
    auto it = far_.find(key(x, y));
    return it == far_.end() ? T{} : it->second;
  }

  void set(int x, int y, T value) {
    if (!inside(x, y) && !grow(x, y)) {
      if (value == T{})
        far_.erase(key(x, y));
      else
        far_[key(x, y)] = value;
      return;
    }
    cells_[indexOf(x, y)] = value;
  }

  void clear() {
    cells_.clear();
    far_.clear();
    originX_ = originY_ = width_ = height_ = 0;
  }

 private:
  static constexpr int kMaxSide = 1024;  // a board has at most 256 cells a side
  static int64_t key(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); }
  bool inside(int x, int y) const {
    return x >= originX_ && y >= originY_ && x - originX_ < width_ && y - originY_ < height_;
  }
  size_t indexOf(int x, int y) const {
    return static_cast<size_t>(x - originX_) * static_cast<size_t>(height_) + static_cast<size_t>(y - originY_);
  }
  // Widens the table to hold (x, y); false when that would make it larger than any board.
  bool grow(int x, int y) {
    const int64_t spare = 8;
    int64_t minX = x - spare, minY = y - spare, maxX = int64_t{x} + spare, maxY = int64_t{y} + spare;
    if (width_ > 0) {
      minX = std::min<int64_t>(minX, originX_), minY = std::min<int64_t>(minY, originY_);
      maxX = std::max<int64_t>(maxX, int64_t{originX_} + width_ - 1);
      maxY = std::max<int64_t>(maxY, int64_t{originY_} + height_ - 1);
    }
    if (maxX - minX + 1 > kMaxSide || maxY - minY + 1 > kMaxSide) return false;
    const int w = static_cast<int>(maxX - minX + 1), h = static_cast<int>(maxY - minY + 1);
    std::vector<T> cells(static_cast<size_t>(w) * static_cast<size_t>(h), T{});
    for (int cx = 0; cx < width_; ++cx)
      for (int cy = 0; cy < height_; ++cy)
        cells[static_cast<size_t>(cx + originX_ - minX) * static_cast<size_t>(h) +
              static_cast<size_t>(cy + originY_ - minY)] = cells_[static_cast<size_t>(cx) * height_ + cy];
    cells_ = std::move(cells);
    originX_ = static_cast<int>(minX), originY_ = static_cast<int>(minY), width_ = w, height_ = h;
    // Cells kept far away that the table now covers move into it.
    for (auto it = far_.begin(); it != far_.end();) {
      const int fx = static_cast<int>(it->first >> 32), fy = static_cast<int>(static_cast<uint32_t>(it->first));
      if (inside(fx, fy)) {
        cells_[indexOf(fx, fy)] = it->second;
        it = far_.erase(it);
      } else {
        ++it;
      }
    }
    return true;
  }

  std::vector<T> cells_;
  std::unordered_map<int64_t, T> far_;
  int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
};

}  // namespace ml
