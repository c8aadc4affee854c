// The Expert: the plain computer's play with an eye on tomorrow, the enemy's replies and the
// provinces it can cut apart.
#include "ai/expert_rating.h"
#include "computer_fixture.h"
#include "rules/turn_cycle.h"

namespace ml::test {
namespace {

using Expert = ComputerFixture;

// Team 2 (west) and team 3 (east) share a border; team 3's level-1 knight at (3, 0) can take team
// 2's unguarded border cells (2, 0) and (2, 1) tomorrow. Team 2's level-1 knight at (0, 0) can
// instead take free land in the north. Team 1 waits beyond the water; team 3 is a human, so that
// the test sees the board as team 2 leaves it.
std::string borderLevel(int difficulty) {
  return levelText("..~~~~\n~~~~~~\n......\n......\n......\n", "11....\n......\n......\n222333\n222333\n",
                   "C.....\n......\n......\nC....C\n1..1..\n",
                   "option playerType=Human,Computer,Human\noption playerDifficultyLevel=1," +
                       std::to_string(difficulty) + ",1\nmoney x=0 y=1 amount=0\nmoney x=5 y=1 amount=0\n");
}

TEST_F(Expert, GuardsTheBorderCellsAnEnemyKnightCouldTakeTomorrow) {
  start(borderLevel(5));
  StrategyMap& expert = crawl(2, 5);
  EXPECT_EQ(cell(2, 0).enemyReach, 1);
  EXPECT_EQ(cell(0, 0).enemyReach, 0);
  const int guardOf20 = expert.getFieldByWorldPos(2, 0)->sumPoints;
  crawl(2, 4);
  EXPECT_GT(guardOf20, cell(2, 0).sumPoints) << "only the Expert rates a guard";

  // Played through team 2's day: the Master takes free land, the Expert guards its border.
  for (int difficulty : {4, 5}) {
    SCOPED_TRACE("difficulty " + std::to_string(difficulty));
    unloadLevel();
    start(borderLevel(difficulty));
    TurnCycle::endDay();
    ASSERT_TRUE(runUntilTeam(3));
    const Unit* knight = Unit::getUnitsByTeam(2).empty() ? nullptr : Unit::getUnitsByTeam(2).front();
    ASSERT_NE(knight, nullptr);
    if (difficulty == 5)
      EXPECT_EQ(knight->cellX(), 2) << "beside or on the threatened cells";
    else
      EXPECT_EQ(knight->cellY(), 2) << "on the free land of the north";
  }
}

// Team 2's knight stands on its border cell (2, 0); team 3's knight can take (2, 0) and (2, 1)
// tomorrow unless a knight stands on them or beside them.
TEST_F(Expert, CountsTheCellsLeavingOpensBeyondTheReachOfTheKnightsNewCell) {
  start(levelText("..~~~~\n~~~~~~\n......\n......\n......\n", "11....\n......\n......\n222333\n222333\n",
                  "C.....\n......\n......\nC....C\n..11..\n"));
  const ExpertRating expert(crawl(2, 5));
  const int guard = ExpertRating::weights().guard;
  EXPECT_EQ(expert.stayWorth(2, 0, 1, 0, 2), 2 * guard) << "off to the north-west: both cells open";
  EXPECT_EQ(expert.stayWorth(2, 0, 1, 1, 0), guard) << "beside (2, 0) only";
  EXPECT_EQ(expert.stayWorth(2, 0, 1, 2, 1), 0) << "on (2, 1), beside (2, 0)";
}

// Team 3's province is a row ending in its capital at (4, 0): taking (3, 0) cuts two cells off
// it, (2, 0) one, the row's end (1, 0) none.
TEST_F(Expert, ValuesTheCellsThatCutAnEnemyProvinceByWhatTheyCutOff) {
  start(levelText("..~~~\n~~~~~\n.....\n", "11...\n.....\n23333\n", "C....\n.....\nC...C\n"));
  crawl(2, 4);
  int plain[5];
  for (int x = 1; x < 5; ++x) plain[x] = cell(x, 0).sumPoints;
  crawl(2, 5);
  auto extra = [&](int x) { return cell(x, 0).sumPoints - plain[x]; };
  const int cut = ExpertRating::weights().cut;
  EXPECT_EQ(extra(3) - extra(1), 2 * cut);
  EXPECT_EQ(extra(2) - extra(1), cut);
}

}  // namespace
}  // namespace ml::test
