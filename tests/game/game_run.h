#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "rules/moveable_field.h"
#include "rules/unit.h"
#include "support/temp_folder.h"

namespace ml::test {

// A run of the game on a data folder, as the executable starts it: the game started again on
// the same folder finds what an earlier run left there.
struct GameRun {
  Engine engine;
  std::ostringstream out;
  explicit GameRun(const std::string& dataDir, uint64_t seed = 1) {
    GameOptions options;
    options.seed = seed;
    options.dataDir = dataDir;
    Game::setUp(engine, options);
    Game::start(engine, "Home");
  }
  void run(const std::string& script) {
    ScriptRunner runner(engine, out);
    runner.run(script, "session.txt");
  }
  // Taps a knight of team 1 that can move and then the first cell its range reaches, without
  // waiting for the slide; false when none can move.
  bool startAKnightsMove() {
    for (Unit* knight : Unit::getUnitsByTeam(1)) {
      if (knight->moved) continue;
      run("tap " + std::to_string(knight->cellX()) + " " + std::to_string(knight->cellY()) + "\n");
      const auto markers = MoveableField::getMoveableFields();
      if (markers.empty()) continue;
      const Cell to = cellOf(markers.front()->gameObject().position());
      run("tap " + std::to_string(to.x) + " " + std::to_string(to.y) + "\n");
      return true;
    }
    return false;
  }
  // The same, once the knight stands on its new cell.
  bool moveAKnight() {
    if (!startAKnightsMove()) return false;
    run("settle\n");
    return true;
  }
  // The board in the state dump: its cells and pieces.
  std::string board() {
    out.str("");
    run("dump\n");
    const std::string dump = out.str();
    const size_t from = dump.find("\"cells\""), to = dump.find("\"selectedProvince\"");
    return from == std::string::npos || to == std::string::npos ? "" : dump.substr(from, to - from);
  }
};

}  // namespace ml::test
