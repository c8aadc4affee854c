#include <iostream>

#include "app/battle_settings.h"
#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"
#include "app/game.h"
#include "app/simulation.h"
#include "engine/engine.h"
#include "mapgen/battle_mode.h"
#include "rules/game_board.h"
#include "rules/level_file.h"

namespace ml {

// Without a screen: a battle of computer players on a generated map, its board printed every
// few rounds and its result at the end.
int runHeadlessDemo(const std::vector<std::string>& args) {
  CommandLine line = CommandHelp::of("demo")->read(args);
  Engine engine;
  GameOptions options = GameOptions::unwatchedComputers(line.number("seed", 0, (1LL << 62)).value_or(7));
  Game::setUp(engine, options);
  BattleSettings settings = BattleSettings::fromCommandLine(line);
  Game::start(engine, "Home");
  settings.applyTo(*BattleMode::battleMode);
  engine.loadScene("BattleLevel");
  engine.frame(0);
  engine.frame(0);
  std::cout << "Marchlands without a screen: a battle of computer players on a " << settings.describe() << " map.\n\n";
  GameBoard& board = *GameBoard::gameboard;
  auto print = [&](const std::string& title) {
    std::cout << "== " << title << "\n"
              << LevelFile::toText(*board.tilemapFloor, *board.tilemapArea, *board.tilemapObjects, title) << "\n";
  };
  print("day 0");
  int shown = 0;
  const int maxDays = static_cast<int>(line.number("days", 1, 10000).value_or(300));
  SimulationResult result = runMatch(engine, maxDays, 1.0f, 2'000'000, [&] {
    if (board.day >= shown + 10 && !board.gameOver) {
      shown = board.day;
      print("day " + std::to_string(board.day));
    }
  });
  print("the end");
  std::cout << result.text();
  return 0;
}

}  // namespace ml
