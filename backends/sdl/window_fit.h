#pragma once

namespace ml {

// A window's size in window points.
struct WindowSize {
  int width = 0, height = 0;
};

// The size the window opens at: the wanted one, made smaller where the screen's usable area
// (without its task bars), less room for the window's own frame and title, is smaller; so that
// the game's top and bottom bars are in sight on a small laptop screen. An unknown usable area
// (zero) keeps the wanted size.
WindowSize fitWindowToScreen(WindowSize wanted, WindowSize usable);

}  // namespace ml
