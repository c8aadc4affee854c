#include "computer_fixture.h"
#include "rules/turn_cycle.h"

namespace ml::test {
namespace {

using ComputerTurn = ComputerFixture;

// Team 1 (human) in the north, team 2 in the middle, team 3 in the south, free land between.
const std::string kThreeTeams =
    levelText(repeatRows("......", 5), "11....\n......\n22....\n......\n33....\n",
              "C1....\n......\nC1....\n......\nC.....\n", "money x=0 y=2 amount=40\nmoney x=0 y=0 amount=40\n");

TEST_F(ComputerTurn, TheDifficultyOfTheTeamNowPlayingComesFromItsEntryOrTheLevelsDefault) {
  const struct {
    const char* levels;
    int team, difficulty;
  } cases[] = {
      {"option playerDifficultyLevel=1,3\n", 2, 3},
      {"option playerDifficultyLevel=1,3\n", 1, 1},
      {"option playerDifficultyLevel=1,3\n", 3, 2},  // beyond the list: the default
      {"option playerDifficultyLevel=0,3\n", 1, 2},  // 0: the default
      {"option playerDifficultyLevel=1,3\noption defaultDifficultyLevel=4\n", 3, 4},
      {"option playerDifficultyLevel=1,5\n", 2, 5},  // the Expert
      {"option defaultDifficultyLevel=5\n", 3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.levels) + "team " + std::to_string(c.team));
    unloadLevel();
    start(kThreeTeams + c.levels);
    board->currentTeam = c.team;
    computer->setDifficulty();
    EXPECT_EQ(computer->difficultyLevel, c.difficulty);
  }
}

TEST_F(ComputerTurn, TheLevelMayOverrideTheComputersMergeLimit) {
  start(kThreeTeams);
  EXPECT_EQ(computer->maxUnitStrengthForAI, 4);
  // The phases of a day follow each other, and the last one stays.
  std::vector<ComputerPhase> phases{computer->state};
  for (int i = 0; i < 4; ++i) {
    computer->nextState();
    phases.push_back(computer->state);
  }
  EXPECT_EQ(phases,
            (std::vector<ComputerPhase>{ComputerPhase::MoveKnights, ComputerPhase::Buy, ComputerPhase::MoveKnightsAgain,
                                        ComputerPhase::EndDay, ComputerPhase::EndDay}));
  unloadLevel();
  start(kThreeTeams + "option aiOverrideConfig=yes aiMaxUnitStrengthForAI=2\n");
  EXPECT_EQ(computer->maxUnitStrengthForAI, 2);
}

TEST_F(ComputerTurn, WithTheMergeLimitOverriddenTo2NoKnightAboveLevel2IsEverFormed) {
  // Rich computer provinces full of level-1 knights that would love to merge.
  start(levelText(repeatRows("........", 6), "22222222\n22222222\n........\n........\n33333333\n33333333\n",
                  "C1111111\n11111111\n........\n........\nC1111111\n11111111\n",
                  "option playerType=Computer,Computer,Computer aiOverrideConfig=yes aiMaxUnitStrengthForAI=2\n"
                  "money x=0 y=5 amount=200\nmoney x=0 y=1 amount=200\n"));
  int strongest = 0;
  for (int f = 0; f < 1000 && board->day < 4 && !board->gameOver; ++f) {
    frame(1, 0.5f);
    for (Unit* u : Unit::getUnitsByTeam(0)) strongest = std::max(strongest, u->strength);
  }
  EXPECT_GT(computer->counters.turnsFinished, 4);
  EXPECT_LE(strongest, 2);
}

TEST_F(ComputerTurn, ADayRunsTheFourPhasesInOrderAndEndsWithTheProvincesJudgedAfresh) {
  start(kThreeTeams + "option playerType=Human,Computer,Human\n");
  City* province = capitalAt(0, 2);
  City* human = capitalAt(0, 4);
  human->dangerLevel = 3;
  engine.log().startCapture();
  TurnCycle::endDay();
  province->underAttackByStrength = 2;
  province->needFarm = true;
  province->citySave = false;
  ASSERT_TRUE(runUntilTeam(3));
  const auto& lines = engine.log().captured();
  auto index = [&](const std::string& line) {
    return static_cast<int>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  };
  EXPECT_LT(index("MoveNextUnit"), index("Start Computer play"));
  EXPECT_LT(index("Start Computer play"), index("Finish Computer play"));
  EXPECT_LT(index("Finish Computer play"), static_cast<int>(lines.size()));
  EXPECT_EQ(computer->state, ComputerPhase::EndDay);
  EXPECT_EQ(computer->counters.turnsFinished, 1);
  // The clean-up of the computer team's provinces; other teams keep their values.
  EXPECT_EQ(province->underAttackByStrength, 0);
  EXPECT_EQ(province->dangerLevel, 0);
  EXPECT_FALSE(province->needFarm);
  EXPECT_TRUE(province->citySave);
  EXPECT_GE(human->dangerLevel, 3);
}

TEST_F(ComputerTurn, AComputerTeamWithoutKnightsStillBuysAndTwoComputerTeamsPlayInARow) {
  // Team 3 has no knight at all.
  start(kThreeTeams);
  TurnCycle::endDay();
  ASSERT_TRUE(runUntilTeam(1));
  EXPECT_EQ(computer->counters.turnsFinished, 2);
  EXPECT_FALSE(Unit::getUnitsByTeam(3).empty()) << "team 3 bought a knight";
}

TEST_F(ComputerTurn, AComputerTeamThatOpensTheLevelPlaysOnceTheLevelIsBuilt) {
  // The first team is a computer team: its day starts with the level. Its first move joins
  // two of its provinces, which must give one province with one capital.
  //   y=2  ~ ~ 3 C
  //   y=1  C . 2 C      two provinces of team 2 with one free cell between them
  //   y=0  1 . 2 2
  start(levelText("~~..\n....\n....\n", "..33\n2.22\n2.22\n", "..C.\nC..C\n1...\n",
                  "option playerType=Computer,Computer,Computer\n"));
  bool joined = false;
  for (int f = 0; f < 40; ++f) {
    frame(1, 0.5f);
    if ((landTeam(1, 0) == 2 || landTeam(1, 1) == 2) && !board->crawlArea) {
      joined = true;
      EXPECT_EQ(City::getCitiesByTeam(2).size(), 1u) << "frame " << f;
    }
  }
  EXPECT_TRUE(joined);
  EXPECT_GE(computer->counters.turnsFinished, 1);
}

TEST_F(ComputerTurn, EveryComputerDayTakesAtLeastAFrameEvenWhenThereIsNothingToDo) {
  // Six computer teams without knights or money: each day ends through callbacks alone.
  std::string area, objects;
  for (int t = 1; t <= 6; ++t) {
    area += std::string(2, static_cast<char>('0' + t)) + "\n";
    objects += "C.\n";
  }
  start(levelText(repeatRows("..", 6), area, objects,
                  "option playerType=Computer,Computer,Computer,Computer,Computer,Computer\n"));
  for (int f = 1; f <= 60; ++f) {
    frame(1, 0.5f);
    ASSERT_LE(computer->counters.turnsFinished, f);
  }
  EXPECT_GE(computer->counters.turnsFinished, 20) << "the days went on";
  EXPECT_FALSE(board->gameOver);
}

}  // namespace
}  // namespace ml::test
