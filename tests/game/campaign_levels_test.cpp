#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/game.h"
#include "app/level_survey.h"
#include "engine/engine.h"
#include "rules/board_content.h"
#include "rules/game_board.h"
#include "rules/level_file.h"
#include "rules/province_invariants.h"

namespace ml::test {
namespace {

// Each team's provinces in the file: the 4-connected land of a team; the capitals drawn on each.
std::vector<std::string> provincesWithoutOneCapital(const LevelFile& level) {
  std::map<std::pair<int, int>, int> team;
  for (const LevelFile::Cell& c : level.area) team[{c.x, c.y}] = c.brushId - 10;  // land brushes 11 to 16
  std::set<std::pair<int, int>> capitals;
  for (const LevelFile::Piece& p : level.objects)
    if (p.tileId >= 31 && p.tileId <= 36) capitals.insert({p.x, p.y});
  std::vector<std::string> problems;
  std::set<std::pair<int, int>> seen;
  for (const auto& [start, t] : team) {
    if (seen.count(start)) continue;
    std::vector<std::pair<int, int>> cells{start}, todo{start};
    seen.insert(start);
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      for (const auto& n : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
        auto it = team.find(n);
        if (it == team.end() || it->second != t || seen.count(n)) continue;
        seen.insert(n);
        cells.push_back(n);
        todo.push_back(n);
      }
    }
    int drawn = 0;
    for (const auto& c : cells) drawn += static_cast<int>(capitals.count(c));
    if (drawn != (cells.size() > 1 ? 1 : 0))
      problems.push_back("team " + std::to_string(t) + "'s land at (" + std::to_string(start.first) + ", " +
                         std::to_string(start.second) + "), " + std::to_string(cells.size()) + " cells, has " +
                         std::to_string(drawn) + " capitals");
  }
  return problems;
}

// Every campaign level reads, names itself and its goal (a challenge's goal without its days,
// which the game adds), draws a capital on each of its provinces (a province
// left to the setup's random capital starts poor and unplanned), and starts a sound match with
// two or more teams in play.
TEST(CampaignLevels, EveryLevelLoadsAndStartsASoundMatch) {
  const std::string assets = BoardContent::defaultAssetsDir();
  std::set<std::string> titles;
  for (const CampaignLevel& l : CampaignLevel::all(assets)) {
    SCOPED_TRACE(l.name);
    const LevelFile level = LevelFile::load(assets + "/levels/" + l.name + ".level");
    EXPECT_FALSE(level.goal.empty());
    if (level.goalDays > 0) {  // the game adds "within 8 days" to a challenge's goal
      EXPECT_EQ(level.goal.find("day"), std::string::npos) << "the goal \"" << level.goal << "\" names its days";
    }
    EXPECT_FALSE(level.made.by.empty());
    EXPECT_TRUE(titles.insert(level.name).second) << "the title \"" << level.name << "\" is taken";
    EXPECT_EQ(provincesWithoutOneCapital(level), std::vector<std::string>{});

    Engine engine;
    GameOptions options;
    options.seed = 1;
    options.watchable = false;
    Game::setUp(engine, options);
    Game::start(engine, "Home");
    engine.loadScene(l.name);
    engine.frame(0);
    engine.frame(0);
    const GameBoard& board = *GameBoard::gameboard;
    EXPECT_GE(board.teams.size(), 2u);
    EXPECT_FALSE(board.gameOver);
    EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
  }
}

// The campaign map screens hold 40 nodes a map: map 1's levels 1 to 34 and its six special
// levels, map 2's levels 1 to 33 and its seven.
TEST(CampaignLevels, EachMapHasItsFortyLevels) {
  std::map<int, std::vector<int>> numbers;
  for (const CampaignLevel& l : CampaignLevel::all(BoardContent::defaultAssetsDir()))
    numbers[l.map].push_back(l.number);
  auto expected = [](int last, int lastSpecial) {
    std::vector<int> n;
    for (int i = 1; i <= last; ++i) n.push_back(i);
    for (int i = 100; i <= lastSpecial; ++i) n.push_back(i);
    return n;
  };
  EXPECT_EQ(numbers[1], expected(34, 105));
  EXPECT_EQ(numbers[2], expected(33, 106));
}

}  // namespace
}  // namespace ml::test
