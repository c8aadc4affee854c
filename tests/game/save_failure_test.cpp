#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game.h"
#include "app/log_file.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "rules/data_manager.h"
#include "support/temp_folder.h"

namespace ml::test {
namespace {

struct GameRun {
  std::string output;  // standard output and standard error
  int exitCode = -1;
};

GameRun runGame(const std::string& arguments) {
  GameRun run;
  std::FILE* game = ::popen((std::string(MARCHLANDS_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
  if (!game) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, game)) run.output += buffer;
  const int status = ::pclose(game);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What went wrong with the game's files is never silent: a save that failed is an error on
// standard error and in the exit code, a file kept aside a warning.
TEST(SaveFailures, AreReportedOnStandardErrorAndByTheExitCode) {
  TempFolder folder;
  std::ofstream(folder.file("not-a-folder")) << "a file where the data folder should be";
  const GameRun blocked = runGame("sim --level Map1Level1 --days 1 --data-dir " + folder.file("not-a-folder"));
  EXPECT_EQ(blocked.exitCode, 5) << blocked.output;
  EXPECT_TRUE(has(blocked.output, "error: cannot make the data folder " + folder.file("not-a-folder")))
      << blocked.output;
  EXPECT_TRUE(has(blocked.output, "error: Your progress could not be saved: cannot write " +
                                      folder.file("not-a-folder/level.sav") + ": Not a directory"))
      << blocked.output;
  // The running level is kept in a player's days, which the simulator has none of.
  std::ofstream(folder.file("day.script")) << "load scene Map1Level7\nsettle\nnextday\nsettle\n";
  const GameRun played = runGame("script " + folder.file("day.script") + " --data-dir " + folder.file("not-a-folder"));
  EXPECT_TRUE(has(played.output, "error: The level could not be saved: cannot write " +
                                     folder.file("not-a-folder/currentLevel.sav") + ": Not a directory"))
      << played.output;

  std::ofstream(folder.file("level.sav")) << "no progress";
  const GameRun keptAside = runGame("sim --level Map1Level1 --days 1 --data-dir " + folder.path());
  EXPECT_EQ(keptAside.exitCode, 0) << keptAside.output;
  EXPECT_TRUE(has(keptAside.output, "warning: " + folder.file("level.sav") + " cannot be read")) << keptAside.output;
  EXPECT_TRUE(has(keptAside.output, "it was kept as " + folder.file("level.sav.unreadable-1"))) << keptAside.output;
}

// In the window, a save that failed shows the player what happened for a few seconds.
TEST(SaveFailures, ThePlayerSeesThemOnTheScreen) {
  TempFolder folder;
  std::ofstream(folder.file("not-a-folder")) << "a file where the data folder should be";
  Engine engine;
  GameOptions options;
  options.seed = 1;
  options.dataDir = folder.file("not-a-folder");
  Game::setUp(engine, options);
  Game::start(engine, "Home");
  for (int i = 0; i < 3; ++i) engine.frame(0.1f);
  auto notice = [&]() -> std::string {
    const GameObject* box = engine.findByName("PlayerNotice");
    return box && box->activeInHierarchy() ? box->child(0)->get<Label>()->text : "";
  };
  // The main menu stores the progress as it opens: the latest notice says that it failed.
  EXPECT_TRUE(has(notice(), "Your progress could not be saved: cannot write " + folder.file("not-a-folder/level.sav")))
      << notice();
  for (int i = 0; i < 100; ++i) engine.frame(0.1f);
  EXPECT_EQ(notice(), "");  // gone after a few seconds
  DataManager::dataManager->save();
  engine.frame(0.1f);
  EXPECT_TRUE(has(notice(), "Your progress could not be saved")) << notice();
}

TEST(LogFile, KeepsTheErrorsAndWarningsInTheDataFolder) {
  TempFolder folder;
  std::ofstream(folder.file("marchlands.log")) << std::string(2 << 20, 'x');  // an old, long log
  Log log;
  log.setProblemsToStandardError(false);
  keepProblemsInLogFile(log, folder.path());
  log.write("NextTeam2is computerTrue");
  log.warning("a file was kept aside");
  log.error("a save failed");
  std::ifstream in(folder.file("marchlands.log"));
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(has(kept, "NextTeam"));
  EXPECT_TRUE(has(kept, " warning: a file was kept aside\n")) << kept;
  EXPECT_TRUE(has(kept, " error: a save failed\n")) << kept;
  EXPECT_LT(kept.size(), 200u);
  EXPECT_EQ(std::filesystem::file_size(folder.file("marchlands.log.old")), std::uintmax_t{2} << 20);
}

}  // namespace
}  // namespace ml::test
