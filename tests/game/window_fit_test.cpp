// The size the desktop window opens at on screens large and small.
#include <gtest/gtest.h>

#ifdef MARCHLANDS_HAS_SDL
#include "backends/sdl/window_fit.h"
#endif

namespace ml::test {
namespace {

#ifdef MARCHLANDS_HAS_SDL

TEST(WindowFit, TheWindowOpensWithinTheScreensUsableAreaLessItsFrame) {
  struct Case {
    WindowSize usable, opened;
  } cases[] = {
      {{1920, 1040}, {1280, 800}},  // a large screen: as wanted
      {{1366, 728}, {1280, 680}},   // a small laptop with its task bar: the bars stay in sight
      {{1280, 720}, {1264, 672}},   // a screen exactly as wide as the window
      {{1024, 552}, {1008, 504}},  {{400, 300}, {384, 480}},  // too small for the game: no smaller than a phone upright
      {{0, 0}, {1280, 800}},                                  // the usable area is not known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
    const WindowSize opened = fitWindowToScreen({1280, 800}, c.usable);
    EXPECT_EQ(opened.width, c.opened.width);
    EXPECT_EQ(opened.height, c.opened.height);
  }
}

#endif

}  // namespace
}  // namespace ml::test
