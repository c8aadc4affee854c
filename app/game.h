#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ml {

class Engine;

// How a run of the game is set up: where its content and its files are, its seed, and whether
// the computer's turns may skip what is only there to be watched.
struct GameOptions {
  std::string assetsDir;
  std::string dataDir;                  // empty: nothing is kept on disk
  std::string analyticsFile;            // empty: analytics events go to the log only
  std::optional<uint64_t> seed;         // none: a new game every run
  bool watchable = true;                // false: camera follow and the income display are off
  bool computersOnly = false;           // every team of every level plays as a computer
  int firstTeamStrength = 0;            // with computersOnly: the strength team 1 plays at (0: the level's)
  std::string levelsFolder = "levels";  // the folder of the assets that holds the level files
  bool recordMatches = true;            // every match is recorded (false: the commands that play many)

  // A run of the commands that play matches unseen (sim, duel, bench, the level proofs): the
  // computers play every team, nothing follows the view and nothing is recorded.
  static GameOptions unwatchedComputers(uint64_t seed) {
    GameOptions options;
    options.seed = seed;
    options.watchable = false;
    options.computersOnly = true;
    options.recordMatches = false;
    return options;
  }
};

// The game's scenes: "preload" (the objects of the whole run, then the first scene: the main
// menu "Home" unless another was asked for), "Home", the campaign maps of assets/campaign
// ("MapOwn", "Map2"), every level in assets/levels by its file name ("Map1Level1", ...) and
// "BattleLevel".
struct Game {
  // Throws ContentError for a bad campaign map file.
  static void setUp(Engine& engine, const GameOptions& options);
  // Starts the run: "preload" builds the persistent objects, then `firstScene` loads.
  static void start(Engine& engine, const std::string& firstScene);
  // A level file anywhere becomes a scene of its own; returns the scene's name. Throws
  // ContentError for a bad file (and registers nothing).
  static std::string addLevelFile(Engine& engine, const std::string& path);
  // The same under a scene name of the game's own ("Map1Level3": played as that campaign level).
  static void addLevelFile(Engine& engine, const std::string& path, const std::string& sceneName);
  static std::vector<std::string> levelNames(const std::string& assetsDir, const std::string& folder = "levels");
  // The scene of a level named on a command line: a level's name, or a level file (registered
  // as a scene of its own). Throws ContentError for a bad file and UsageError, listing the
  // levels there are, for a name that is no level.
  static std::string levelScene(Engine& engine, const std::string& nameOrFile);
  // The campaign maps' files (assets/campaign/*.txt), in name order.
  static std::vector<std::string> campaignMapFiles(const std::string& assetsDir);
  // The scene a player's game opens on (the main menu): where the desktop's `play` and the
  // browser's page start.
  static std::string playerStartScene();
  static const GameOptions& options();
};

// The settings the first battle of this run is played with (before "preload" makes the battle
// configuration, which then takes them).
struct BattleSettings;
void settingsForNextBattle(const BattleSettings& settings);

}  // namespace ml
