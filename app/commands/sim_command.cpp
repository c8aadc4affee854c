#include <filesystem>
#include <iostream>
#include <optional>

#include "app/battle_settings.h"
#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"
#include "app/game.h"
#include "app/province_watch.h"
#include "app/simulation.h"
#include "app/state_dump.h"
#include "engine/engine.h"
#include "formats/content_file.h"
#include "mapgen/battle_mode.h"
#include "rules/game_board.h"

namespace ml {

// Plays a level or a generated battle with computer teams only (a human slot plays as a
// computer) and prints the result.
int runSimCommand(const std::vector<std::string>& args) {
  CommandLine line = CommandHelp::of("sim")->read(args);
  if (!line.arguments().empty()) throw UsageError("sim takes options only: --level FILE or --battle");
  const bool battle = line.flag("battle");
  if (battle == line.value("level").has_value()) throw UsageError("sim needs either --level FILE or --battle");
  const int days = static_cast<int>(line.number("days", 1, 100000).value_or(500));

  Engine engine;
  GameOptions options = GameOptions::unwatchedComputers(line.number("seed", 0, (1LL << 62)).value_or(1));
  options.dataDir = line.value("data-dir", "");
  options.firstTeamStrength = static_cast<int>(line.number("team1-strength", 1, 5).value_or(0));
  Game::setUp(engine, options);
  std::string scene = "BattleLevel";
  BattleSettings settings;
  if (battle) {
    settings = BattleSettings::fromCommandLine(line);
  } else {
    const std::string level = *line.value("level");
    try {
      scene = Game::levelScene(engine, level);
    } catch (const ContentError& e) {
      std::cerr << "marchlands: " << e.what() << "\n";
      return 2;
    }
  }
  Game::start(engine, "Home");
  if (battle) settings.applyTo(*BattleMode::battleMode);
  engine.loadScene(scene);
  engine.frame(0);
  std::optional<ProvinceWatch> watch;
  if (line.flag("check")) watch.emplace(*GameBoard::gameboard);
  SimulationResult result = runMatch(engine, days, 1.0f, 2'000'000, {}, watch ? &*watch : nullptr);
  result.code = settings.code();
  std::cout << (line.flag("json") ? result.json() + "\n" : result.text());
  if (line.flag("dump")) std::cout << dumpState(engine, true) << "\n";
  if (!result.brokenInvariant.empty()) {
    std::cerr << "marchlands sim: a checked invariant broke on " << result.brokenInvariant << "\n";
    return 4;
  }
  if (result.stalled) return 3;
  // The errors themselves (a save that failed) went to standard error as they happened.
  if (const int errors = engine.log().errors(); errors > 0) {
    std::cerr << "marchlands sim: the game reported " << errors << (errors == 1 ? " error\n" : " errors\n");
    return 5;
  }
  return 0;
}

}  // namespace ml
