#pragma once

namespace ml {

class Engine;

// Runs the game frame by frame until the computer opponent has ended one more day: the way a
// simulator or a benchmark plays computer teams without a screen.
struct ComputerTurnRunner {
  struct Result {
    int frames = 0;
    bool turnEnded = false;  // false: the match ended first, or `maxFrames` passed
  };
  static Result runOneTurn(Engine& engine, float dt = 0.5f, int maxFrames = 20000);
};

}  // namespace ml
