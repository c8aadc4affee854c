#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backends/sdl/render_setup.h"

namespace ml {

class Engine;

// What one frame of the window brings the game, besides the pointer, touch, wheel and key input
// that goes to the engine's input.
struct DesktopFrame {
  float dt = 0;                 // seconds since the last frame
  bool closeRequested = false;  // the window's close button (or the system) asks to quit
  bool close = false;           // ends the loop after this frame; starts as `closeRequested`
};

struct DesktopOptions {
  std::string title = "Marchlands";
  int width = 1280, height = 800;  // logical pixels (window points); smaller on a smaller screen
  RenderSetup render;
  bool sound = true;
  // Called every frame before the engine's frame: the app may set or clear `close` here.
  std::function<void(Engine&, DesktopFrame&)> everyFrame;
  // Extra motion the engine cannot see (a pulsing tilemap tint): frames keep coming while true.
  std::function<bool(Engine&)> animating;
  // The frame rate while only glows pulse and knights hop: slow motions, and each frame is drawn
  // whole, which a software renderer pays for in full.
  int ambientFps = 12;
  float idleMotionSeconds = 12;  // ready knights hop this long after the player's last input
  int maxFrames = 0;             // ends after this many frames (tests); 0: until closed
};

// Opens a resizable, high-DPI window on the engine and runs its frames until the window is
// closed (then the application quits: `engine.quit()`). Returns 0, or 1 when the window, the
// art or the font cannot be had (the reason goes to the engine's log and standard error).
int runDesktop(Engine& engine, const DesktopOptions& options = {});

}  // namespace ml
