#include "rules/match_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "app/script_runner.h"
#include "app/simulation.h"
#include "engine/engine.h"
#include "formats/json.h"
#include "mapgen/battle_mode.h"
#include "rules/area.h"
#include "rules/game_board.h"
#include "script_fixture.h"

namespace ml::test {
namespace {

int landOf(int team) {
  int n = 0;
  for (const Area* a : Area::land())
    if (a->team == team) ++n;
  return n;
}

// The match keeps each team's land, income and knights from its start, day by day, to its end.
TEST_F(ScriptSession, TheMatchKeepsItsCourseFromStartToEnd) {
  run("load level " + levelPath +
      "\nsetting cameraFollow off\nsettle\npress MainButtonsUnits\npress buttonUnit1\ntap 1 0\nsettle\ntap 2 1\n"
      "tap 3 1\nsettle\nnextday\nsettle\ntap 3 1\ntap 4 1\nsettle\n");
  const GameBoard& board = *GameBoard::gameboard;
  ASSERT_TRUE(board.gameOver);
  const MatchHistory* history = MatchHistory::current.get();
  ASSERT_TRUE(history);
  const auto& samples = history->samples();
  ASSERT_GE(samples.size(), 2u);
  EXPECT_EQ(samples.front().day, 0);
  EXPECT_EQ(samples.front().land[1], 6);
  EXPECT_EQ(samples.front().land[2], 2);
  EXPECT_EQ(samples.front().knights[1], 1);
  EXPECT_EQ(samples.front().knights[2], 0);
  for (size_t i = 1; i < samples.size(); ++i) EXPECT_GT(samples[i].day, samples[i - 1].day);
  EXPECT_EQ(samples.back().day, board.day) << "the end is the last";
  EXPECT_EQ(samples.back().land[1], landOf(1));
  EXPECT_EQ(samples.back().knights[1], 2);
  EXPECT_EQ(samples.back().land[2], landOf(2));
  EXPECT_EQ(history->teams(), (std::vector<int>{1, 2}));
}

// The simulator reports the course as series of equal length, one value a day.
TEST(MatchHistorySimulation, TheSimulatorReportsTheCourseDayByDay) {
  Engine engine;
  GameOptions options;
  options.seed = 4;
  options.watchable = false;
  options.computersOnly = true;
  options.recordMatches = false;
  Game::setUp(engine, options);
  Game::start(engine, "Home");
  BattleMode& battle = *BattleMode::battleMode;
  battle.mapSize = 10;
  battle.landSize = 70;
  battle.mapStyle = "island";
  battle.playerObjects = {{BattleMode::kComputer, 1}, {BattleMode::kComputer, 2}, {BattleMode::kComputer, 3}};
  engine.loadScene("BattleLevel");
  engine.frame(0);
  const SimulationResult result = runMatch(engine, 8);
  ASSERT_EQ(result.courseDays.size(), 8u);
  for (size_t i = 0; i < result.courseDays.size(); ++i) EXPECT_EQ(result.courseDays[i], static_cast<int>(i));
  ASSERT_EQ(result.course.size(), 3u);
  for (const auto& c : result.course) {
    EXPECT_EQ(c.land.size(), 8u);
    EXPECT_EQ(c.income.size(), 8u);
    EXPECT_EQ(c.knights.size(), 8u);
    EXPECT_GT(c.land.front(), 0);
  }
  const std::string json = result.json();
  EXPECT_NE(json.find("\"course\":{\"days\":[0,1,2,3,4,5,6,7]"), std::string::npos) << json;
}

}  // namespace
}  // namespace ml::test
