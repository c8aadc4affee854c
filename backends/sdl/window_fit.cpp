#include "backends/sdl/window_fit.h"

#include <algorithm>

namespace ml {

namespace {
// Room left around the window for its frame: the sides, and the title bar with the bottom edge.
constexpr int kFrameWidth = 16, kFrameHeight = 48;
// The window never opens smaller than a small phone held upright.
constexpr int kSmallestWidth = 320, kSmallestHeight = 480;

int fit(int wanted, int usable, int frame, int smallest) {
  if (usable <= 0) return wanted;
  return std::max(std::min(wanted, usable - frame), std::min(wanted, smallest));
}
}  // namespace

WindowSize fitWindowToScreen(WindowSize wanted, WindowSize usable) {
  return {fit(wanted.width, usable.width, kFrameWidth, kSmallestWidth),
          fit(wanted.height, usable.height, kFrameHeight, kSmallestHeight)};
}

}  // namespace ml
