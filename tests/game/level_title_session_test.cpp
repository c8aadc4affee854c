// A level says its name and its goal: in the top bar, as it starts, and in the game menu (a long
// goal there in two lines, parted at the space nearest its middle).
#include "engine/ui.h"
#include "game/script_fixture.h"
#include "rules/game_board.h"

namespace ml::test {
namespace {

TEST_F(ScriptSession, TheTopBarNamesTheLevelAndItsGoalIsShownAndKeptInTheMenu) {
  const struct {
    std::string load, title, goal, menuLine, menuMore;
  } cases[] = {
      {"load scene Map1Level2", "The Capital's Purse",
       "Buy a knight with your capital's money, grow, then break the blue province",
       "Goal: Buy a knight with your capital's", "money, grow, then break the blue province"},
      {"load level " + level("challenge",
                             "level name=\"Quick March\"\ngoal text=\"Take the capital\" days=8\n"
                             "grid Floor\n....\nend\ngrid Area\n11.2\nend\ngrid Objects\nC1.C\nend\n"),
       "Quick March", "Take the capital within 8 days", "Goal: Take the capital within 8 days", ""},
      {"battle size=10 land=70 style=continent players=human,computer:1", "Battle", "Be the last side standing",
       "Goal: Be the last side standing", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load);
    run(c.load + "\nframes 2\nexpect text LevelNameText " + c.title + "\nexpect text GoalBanner " + c.goal +
        "\nseconds 6\nexpect hidden GoalBanner\nkey Escape\nexpect text LevelGoalText " + c.menuLine +
        "\nexpect text LevelGoalMore " + c.menuMore + "\nkey Escape\n");
  }
}

TEST_F(ScriptSession, TheTopBarShowsThePlayersTeamAndTheDay) {
  run("load level " +
      level("challenge",
            "level name=\"Quick March\"\ngoal text=\"Take the capital\" days=8\n"
            "grid Floor\n....\nend\ngrid Area\n11.2\nend\ngrid Objects\nC1.C\nend\n") +
      "\nsettle\nexpect text DayText Day 1 of 8\nnextday\nsettle\nexpect text DayText Day 2 of 8\n");
  // A battle where the player is the second team: the badge wears its colours from the start,
  // while the first team, a computer, plays.
  run("battle size=10 land=70 style=continent players=computer:1,human\nframes 2\nexpect text DayText Day 1\n");
  EXPECT_EQ(engine.findByName("TeamBadge")->get<Picture>()->recolorTeam, 2);
}

// A battle of computers only, watched: no province is the player's, so the bar shows no money
// nor income (it showed empty fields) and its badge wears the colours of the team whose day it
// is. A player's battle shows them again.
TEST_F(ScriptSession, TheTopBarOfAWatchedBattleShowsTheTeamWhoseDayItIsAndNoMoney) {
  const std::string fields[] = {"MoneyIcon", "MoneyText", "IncomeIcon", "IncomeText"};
  auto expectFields = [&](const std::string& state) {
    std::string lines;
    for (const std::string& field : fields) lines += "expect " + state + " " + field + "\n";
    return lines;
  };
  run("battle size=10 land=70 style=continent players=computer:1,computer:2 seed=7\nframes 2\n" +
      expectFields("hidden"));
  for (int day = 0; day < 4; ++day) {
    EXPECT_EQ(engine.findByName("TeamBadge")->get<Picture>()->recolorTeam, GameBoard::gameboard->currentTeam);
    const int team = GameBoard::gameboard->currentTeam;
    for (int i = 0; i < 600 && GameBoard::gameboard->currentTeam == team; ++i) run("frames 1\n");
  }
  EXPECT_GE(GameBoard::gameboard->day, 1) << "the computers played days";
  run(expectFields("hidden"));
  run("battle size=10 land=70 style=continent players=human,computer:1 seed=7\nsettle\n" + expectFields("shown"));
}

// The game menu opened while the goal is still shown under the top bar: the land shares beside
// the menu keep clear of it, on a phone held upright too.
TEST_F(ScriptSession, TheLandSharesBesideTheMenuKeepClearOfTheGoal) {
  auto apart = [](const ScreenRect& a, const ScreenRect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  for (const Vec2 screen : {Vec2{480, 854}, Vec2{1280, 800}}) {
    SCOPED_TRACE(std::to_string(screen.x));
    engine.setScreenSize(screen);
    run("load scene Map1Level2\nframes 2\nexpect shown GoalBanner\nkey Escape\nframes 1\n");
    const GameObject* banner = engine.findByName("GoalBanner");  // none when hidden
    int shares = 0;
    for (int team = 1; team <= 6; ++team) {
      const GameObject* share = engine.findByName("superiorityTeam" + std::to_string(team));
      if (!share || !share->activeInHierarchy()) continue;
      ++shares;
      if (banner && banner->activeInHierarchy()) {
        EXPECT_TRUE(apart(screenRectOf(*banner), screenRectOf(*share))) << "team " << team;
      }
    }
    EXPECT_GE(shares, 2);
    run("key Escape\n");
  }
}

}  // namespace
}  // namespace ml::test
