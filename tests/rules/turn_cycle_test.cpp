#include "rules/turn_cycle.h"

#include <algorithm>

#include "engine/services.h"
#include "engine/ui.h"
#include "rules/match_end.h"
#include "rules/province_invariants.h"
#include "support/play_fixture.h"

namespace ml::test {
namespace {

class DayCycle : public PlayFixture {
 protected:
  // Three provinces of human teams 1, 3 and 4 in a row (team 2 is not in play).
  void threeHumanTeams() {
    play(levelText("......\n", "113344\n", "C.C.C.\n",
                   "option playerType=Human,Human,Human,Human\n" + moneyForCapitals("C.C.C.\n", 50)));
  }
  std::string title() { return board->gameOverText ? board->gameOverText->get<Label>()->text : ""; }
  void addGameOverTexts() {
    for (Ref<GameObject>* text : {&board->gameOverText, &board->gameOverButtonText, &board->gameOverBattleModeText}) {
      GameObject& o = engine.create("text");
      o.add<Label>();
      *text = &o;
    }
  }
  int firstWins() {
    const auto& sent = engine.services().analytics.sent();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](auto& e) { return e.name == "LevelFirstWin"; }));
  }
};

TEST_F(DayCycle, TeamsTakeTheirDaysInOrderAndTheDayCountsTeamOnesDays) {
  threeHumanTeams();
  EXPECT_EQ(board->teams, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(board->currentTeam, 1);
  ml::TurnCycle::endDay();
  EXPECT_EQ(board->currentTeam, 3);
  ml::TurnCycle::endDay();
  EXPECT_EQ(board->currentTeam, 4);
  EXPECT_EQ(board->day, 0);
  ml::TurnCycle::endDay();
  EXPECT_EQ(board->currentTeam, 1);
  EXPECT_EQ(board->day, 1);
}

TEST_F(DayCycle, ATeamThatLostItsCapitalsIsSkipped) {
  threeHumanTeams();
  capitalAt(2, 0)->destroyCity();
  MatchEnd::check(*board);  // as the loss of a capital's cell does
  ml::TurnCycle::endDay();
  EXPECT_EQ(board->currentTeam, 4);
  EXPECT_EQ(board->teams, (std::vector<int>{1, 4}));
}

TEST_F(DayCycle, TheDayStartPaysTheTeamAndStarvesProvincesThatCannotPay) {
  play(levelText("...\n...\n", "111\n22.\n", "C3.\nC..\n",
                 "option playerType=Human,Human\nmoney x=0 y=1 amount=50\nmoney x=0 y=0 amount=4\n"));
  City* one = capitalAt(0, 1);
  ASSERT_NE(one, nullptr);
  one->money = 1;
  one->income = -3;
  ml::TurnCycle::endDay();  // team 2
  ml::TurnCycle::endDay();  // team 1: 1 - 3 < 0
  EXPECT_EQ(one->money, 0);
  EXPECT_TRUE(Unit::getUnitsByTeam(1).empty());
  settle();
  EXPECT_NE(Plant::findPlantWithPosition(1, 1), nullptr);  // the starved knight's gravestone
}

TEST_F(DayCycle, TheDayStartReadiesOnlyThePlayingTeamsKnights) {
  play(levelText("...\n...\n", "111\n222\n", "C1.\nC1.\n",
                 "option playerType=Human,Human\n" + moneyForCapitals("C1.\nC1.\n", 50)));
  ml::TurnCycle::endDay();
  EXPECT_TRUE(Unit::getUnitByPosition(1, 1)->moved);
  EXPECT_FALSE(Unit::getUnitByPosition(1, 0)->moved);
}

TEST_F(DayCycle, NextDayIsIgnoredWhileAKnightSlidesOrTheMatchIsOver) {
  threeHumanTeams();
  board->moveUnit = true;
  ml::TurnCycle::endDay();
  EXPECT_EQ(board->currentTeam, 1);
  board->moveUnit = false;
  board->gameOver = true;
  ml::TurnCycle::endDay();
  EXPECT_EQ(board->currentTeam, 1);
}

TEST_F(DayCycle, AVictoryIsRecordedOnce) {
  play(levelText("....\n", "1122\n", "C.C.\n", moneyForCapitals("C.C.\n", 50)));
  addGameOverTexts();
  DataManager* progress = DataManager::dataManager.get();
  progress->map1CurrentLevelId = 3;
  capitalAt(2, 0)->destroyCity();
  MatchEnd::check(*board);
  EXPECT_TRUE(board->gameOver);
  EXPECT_EQ(title(), "You won!");
  EXPECT_EQ(progress->map1CompletedLevels, std::vector<int>{3});
  EXPECT_EQ(progress->newCompletedLevel, 3);
  EXPECT_EQ(firstWins(), 1);
  // The same level won again records nothing.
  unloadLevel();
  play(levelText("....\n", "1122\n", "C.C.\n", moneyForCapitals("C.C.\n", 50)));
  capitalAt(2, 0)->destroyCity();
  MatchEnd::check(*board);
  EXPECT_EQ(progress->map1CompletedLevels, std::vector<int>{3});
  EXPECT_EQ(firstWins(), 1);
}

TEST_F(DayCycle, AWinOfALevelOutsideTheCampaignRecordsNoProgress) {
  LevelBoard& level = play(levelText("....\n", "1122\n", "C.C.\n", moneyForCapitals("C.C.\n", 50)));
  level.countsForCampaign = false;  // as a level started from a file
  addGameOverTexts();
  DataManager* progress = DataManager::dataManager.get();
  progress->map1CurrentLevelId = 3;
  capitalAt(2, 0)->destroyCity();
  MatchEnd::check(*board);
  EXPECT_EQ(board->winningTeam, 1);
  EXPECT_TRUE(progress->map1CompletedLevels.empty());
  EXPECT_EQ(firstWins(), 0);
}

TEST_F(DayCycle, ADefeatWhenOnlyAComputerTeamIsLeft) {
  play(levelText("....\n", "1122\n", "C.C.\n", moneyForCapitals("C.C.\n", 50)));
  addGameOverTexts();
  capitalAt(0, 0)->destroyCity();
  MatchEnd::check(*board);
  EXPECT_TRUE(board->gameOver);
  EXPECT_EQ(title(), "You lost");
  EXPECT_EQ(board->gameOverButtonText->get<Label>()->text, "Back to the map");
}

TEST_F(DayCycle, AChallengeIsLostWhenTeamOnesDayAfterItsLastBegins) {
  play(levelText("....\n", "1122\n", "C.C.\n",
                 "goal text=\"Hold on\" days=2\noption playerType=Human,Human\n" + moneyForCapitals("C.C.\n", 50)));
  addGameOverTexts();
  engine.log().startCapture();
  for (int day = 1; day <= 2; ++day) {  // team 1's first two days, each followed by team 2's
    EXPECT_FALSE(board->gameOver) << "day " << day;
    ml::TurnCycle::endDay();
    ml::TurnCycle::endDay();
  }
  EXPECT_TRUE(board->gameOver);
  EXPECT_EQ(title(), "You lost");
  EXPECT_EQ(board->winningTeam, 0);
  EXPECT_TRUE(engine.log().contains("Out of days"));
  // A win within the days stands.
  unloadLevel();
  play(levelText("....\n", "1122\n", "C.C.\n", "goal text=\"Quick\" days=2\n" + moneyForCapitals("C.C.\n", 50)));
  addGameOverTexts();
  ml::TurnCycle::endDay();
  ml::TurnCycle::endDay();
  capitalAt(2, 0)->destroyCity();
  MatchEnd::check(*board);
  EXPECT_EQ(title(), "You won!");
  EXPECT_EQ(board->winningTeam, 1);
}

TEST_F(DayCycle, SuperiorityVictory) {
  const struct {
    int map, level;
    bool disabled;
    int own, other;
    bool won;
  } cases[] = {
      {1, 12, false, 40, 10, true},     // 80 %
      {1, 12, false, 39, 11, false},    // 78 %
      {1, 12, false, 79, 21, false},    // 79 %: one short
      {1, 12, false, 397, 103, false},  // 79.4 % rounds to 79
      {1, 12, false, 159, 41, true},    // 79.5 % rounds to 80
      {1, 12, false, 161, 39, true},    // 80.5 % rounds to 80
      {1, 12, false, 157, 43, false},   // 78.5 % rounds to 78
      {1, 9, false, 49, 1, false},      // before level 10 of map 1: never
      {1, 12, true, 49, 1, false},      // the level turns it off
      {2, 1, false, 40, 10, true},      // map 2: always
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level) + ": " + std::to_string(c.own) +
                 " of " + std::to_string(c.own + c.other));
    unloadLevel();
    LevelBoard& level = play(levelText("....\n", "1122\n", "C.C.\n", moneyForCapitals("C.C.\n", 50)));
    level.disableSuperiorityWin = c.disabled;
    board->mapId = c.map;
    DataManager::dataManager->setCurrentLevelIdByMap(c.map, c.level);
    Area::areaAmountByTeam.fill(0);
    Area::areaAmountByTeam[0] = c.own;
    Area::areaAmountByTeam[1] = c.other;
    MatchEnd::check(*board);
    EXPECT_EQ(board->gameOver, c.won);
  }
  board->mapId = 1;
}

TEST_F(DayCycle, ABattleNamesItsWinnerUnlessOnePlayerWonOrLost) {
  const struct {
    const char* players;
    const char* title;
  } cases[] = {
      {"Human,Human", "Blue won!"},        // two players: the winner is named
      {"Computer,Computer", "Blue won!"},  // a battle of computers the player watched
      {"Human,Computer", "You lost"},      // the one player lost
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    unloadLevel();
    LevelBoard& level =
        play(levelText("....\n", "1122\n", "C.C.\n",
                       std::string("option playerType=") + c.players + "\n" + moneyForCapitals("C.C.\n", 50)));
    level.isBattleScene = true;
    addGameOverTexts();
    capitalAt(0, 0)->destroyCity();
    MatchEnd::check(*board);
    EXPECT_EQ(title(), c.title);
    EXPECT_EQ(board->gameOverBattleModeText->get<Label>()->text, "Player Blue wins!");
  }
}

TEST_F(DayCycle, SoundsTakeTheFirstFreeChannelOrReplaceTheThird) {
  play(levelText("..\n", "11\n", "C.\n"));
  const AudioClip a{"a", 5}, b{"b", 5}, c{"c", 5}, d{"d", 5};
  board->playSound(a);
  board->playSound(b);
  EXPECT_EQ(board->audioSource2->clip().name, "b");
  board->playSound(c);
  board->playSound(d);
  EXPECT_EQ(board->audioSource1->clip().name, "a");
  EXPECT_EQ(board->audioSource2->clip().name, "b");
  EXPECT_EQ(board->audioSource3->clip().name, "d");
}

TEST_F(DayCycle, AKnightStandingOnItsOwnSidesGravestoneFallsAtItsDayStart) {
  play(levelText("....\n....\n", "111.\n2222\n", "C2..\nC.1.\n",
                 "option playerType=Human,Human\n" + moneyForCapitals("C2..\nC.1.\n", 50)));
  // Team 1's level-2 knight at (1, 1) kills team 2's knight at (2, 0)... first walk next to it:
  ASSERT_TRUE(move(1, 1, 2, 0));
  ASSERT_NE(Unit::getUnitByPosition(2, 0), nullptr);
  Plant* grave = Plant::findPlantWithPosition(2, 0);
  ASSERT_NE(grave, nullptr);
  EXPECT_EQ(grave->team, 1);  // made during team 1's day
  ml::TurnCycle::endDay();    // team 2
  ml::TurnCycle::endDay();    // team 1: the gravestone turns into a bush and the knight falls
  EXPECT_EQ(Unit::getUnitByPosition(2, 0), nullptr);
  frame();  // its own gravestone replaces the bush at the end of the frame
  ASSERT_NE(Plant::findPlantWithPosition(2, 0), nullptr);
  EXPECT_EQ(Plant::findPlantWithPosition(2, 0)->type, PlantType::Gravestone);
}

}  // namespace
}  // namespace ml::test
