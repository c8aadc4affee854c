#include <algorithm>

#include "ai/reach_search.h"
#include "computer_fixture.h"
#include "engine/camera.h"
#include "engine/ui.h"
#include "presentation/camera_control.h"
#include "rules/board_layers.h"
#include "rules/moveable_field.h"
#include "rules/turn_cycle.h"

namespace ml::test {
namespace {

class ComputerMoves : public ComputerFixture {
 protected:
  // The reach search of a knight as the move decision runs it, kept in the fixed fields.
  std::vector<StrategyMapField*> searchOf(const Unit& knight) {
    auto found = ReachSearch::reachableFields(knight.cellX(), knight.cellY(), knight.team, knight.strength,
                                              knight.strength * computer->targetMinPointsUnit1, 0);
    StrategyMap::writeFixDistanceToAllFields();
    return found.value_or(std::vector<StrategyMapField*>{});
  }
  // Index of the first captured log line equal to `line` at or after `from`, or -1.
  int lineIndex(const std::string& line, int from = 0) {
    const auto& lines = engine.log().captured();
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<size_t>(i)] == line) return i;
    return -1;
  }
};

TEST_F(ComputerMoves, ACellsWorthForAKnightIsItsPointsPerDayOfTravel) {
  start(levelText("..\n", "22\n", "C.\n"));
  crawl(2, 4);
  board->unitsMovingDistance = 4;
  const struct {
    int distance, points, forKnight;
  } cases[] = {{5, 30, 15}, {4, 30, 30}, {1, -3, 0}, {9, 31, 10}, {8, 7, 3}};
  for (const auto& c : cases) {
    StrategyMapField f(0, 0);
    f.distance = c.distance;
    f.sumPoints = c.points;
    KnightTargetRating(*map).setSumPointsForUnit({&f});
    EXPECT_EQ(f.sumPointsForUnit, c.forKnight) << c.points << " points at distance " << c.distance;
  }
}

// A level-2 knight of team 2 at (0, 0) at the west end of a long own row; the enemy capital at
// the east end is worth 35 but four days away. Water above the row.
// Team 1 plays first, beyond the water.
const char* const kLongRowFloor = "~~~~~~~~..\n.~~~~~~~~~\n..........\n";
const char* const kLongRowArea = "........11\n2.........\n2222222233\n";
const char* const kLongRowTeam1 = "........C.\n";

TEST_F(ComputerMoves, AKnightStopsShortOfAFarTargetOnTheLastFreeCellOfItsPathWithinTodaysReach) {
  const struct {
    const char* knights;  // the row's knights
    Cell stop;
  } cases[] = {
      {"2.........", {3, 0}},  // three steps: the farthest cell within today's reach
      {"2.11......", {1, 0}},  // (2, 0) and (3, 0) hold knights: the last free cell before them
      {"2111......", {0, 0}},  // every cell of today's path holds a knight: the knight stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.knights);
    unloadLevel();
    std::string objects = std::string(kLongRowTeam1) + "C.........\n" + c.knights + "\n";
    objects[2 * 11 + 9] = 'C';
    start(levelText(kLongRowFloor, kLongRowArea, objects));
    crawl(2, 4);
    Unit* knight = Unit::getUnitByPosition(0, 0);
    const auto cells = searchOf(*knight);
    StrategyMapField* target = &cell(9, 0);
    ASSERT_TRUE(target->isInList(cells));
    EXPECT_EQ(target->distance, 12);
    StrategyMapField* stop = KnightMoves::getNearestField(target, 2, 2);
    EXPECT_EQ(stop->x, c.stop.x);
    EXPECT_EQ(stop->y, c.stop.y);
  }
}

TEST_F(ComputerMoves, AKnightHeadingForAFarTargetWaitsForTheSecondMovePhaseWhenItsStopIsWorthLittle) {
  std::string objects = std::string(kLongRowTeam1) + "C.........\n2........C\n";
  start(levelText(kLongRowFloor, kLongRowArea, objects, "option defaultDifficultyLevel=4\n"));
  engine.log().startCapture();
  TurnCycle::endDay();  // team 2's day
  ASSERT_TRUE(runUntilTeam(1));
  EXPECT_EQ(knightStrengthAt(3, 0), 2) << "it walked three steps towards the enemy capital";
  const int purchases = lineIndex("Finish Computer play");
  ASSERT_GE(purchases, 0);
  EXPECT_GT(lineIndex("SmoothMovement End"), purchases) << "not in the first move phase (its stop is worth 0)";
}

TEST_F(ComputerMoves, TwoWeakKnightsJoinToTakeACellNeitherCouldTakeAlone) {
  // Two level-1 knights of team 2 face an enemy knight of level 1 at (2, 0).
  start(levelText("~~..\n....\n....\n", "..11\n2233\n2233\n", "..C.\nC..C\n111.\n",
                  "option defaultDifficultyLevel=4\nmoney x=0 y=1 amount=20\n"));
  crawl(2, 4);
  capitalAt(0, 1)->income = 10;
  KnightTargetRating(*map).getUnitsBestFieldForOptionalMerge(0, 0);
  // Alone the partner takes nothing worth more than own land (0); together they take the
  // enemy knight's cell: trunc(1.0 x trunc(35 / 2 / 1)) = 17.
  EXPECT_EQ(cell(1, 0).sumPoints, 17);

  Unit::getUnitByPosition(1, 0)->moved = true;
  crawl(2, 4);
  Unit::getUnitByPosition(1, 0)->moved = true;
  capitalAt(0, 1)->income = 10;
  KnightTargetRating(*map).getUnitsBestFieldForOptionalMerge(0, 0);
  EXPECT_EQ(cell(1, 0).sumPoints, 14) << "a partner that has moved is worth 3 less";

  capitalAt(0, 1)->income = 2;  // the merged knight's upkeep would eat the province's income
  crawl(2, 4);
  capitalAt(0, 1)->income = 2;
  KnightTargetRating(*map).getUnitsBestFieldForOptionalMerge(0, 0);
  EXPECT_EQ(cell(1, 0).sumPoints, -10);

  // Played through a day: the knights join and the level-2 knight takes the cell.
  unloadLevel();
  start(levelText("~~..\n....\n....\n", "..11\n2233\n2233\n", "..C.\nC..C\n111.\n",
                  "option defaultDifficultyLevel=4\nmoney x=0 y=1 amount=20\n"));
  capitalAt(0, 1)->income = 10;
  TurnCycle::endDay();
  ASSERT_TRUE(runUntilTeam(1));
  EXPECT_EQ(landTeam(2, 0), 2);
  EXPECT_EQ(knightStrengthAt(2, 0), 2);
  EXPECT_EQ(Unit::getUnitsByTeam(3).size(), 0u);
}

TEST_F(ComputerMoves, GivenTheKnightsOwnSearchTheMergePlanReadsOnlyItsFirstDay) {
  // Two level-1 knights of team 2 and, beside each partner, an enemy knight of level 1 that
  // only the two merged could take: the partner at (1, 0) is one step away, the one at (4, 0)
  // four steps, beyond today's reach.
  const struct {
    const char *floor, *area, *objects;
    int partnerX;
    bool planned;
  } cases[] = {
      {"~~..\n....\n....\n", "..11\n2233\n2233\n", "..C.\nC..C\n111.\n", 1, true},
      {"~~~~~..\n.......\n.......\n", ".....11\n2222233\n2222233\n", ".....C.\nC.....C\n1...11.\n", 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objects);
    for (const bool given : {false, true}) {
      SCOPED_TRACE(given ? "given the knight's search" : "searched anew");
      unloadLevel();
      start(levelText(c.floor, c.area, c.objects, "option defaultDifficultyLevel=4\nmoney x=0 y=1 amount=20\n"));
      crawl(2, 4);
      capitalAt(0, 1)->income = 10;
      const int crawled = cell(c.partnerX, 0).sumPoints;
      // The knight's own search, with no target worth ending it early.
      auto found = ReachSearch::reachableFields(0, 0, 2, 1, 1000, 0);
      ASSERT_TRUE(found.has_value());
      ASSERT_TRUE(cell(c.partnerX, 0).isInList(*found));
      StrategyMap::writeFixDistanceToAllFields();
      const KnightTargetRating::KnightReach reach{*found, 2, 1};
      KnightTargetRating(*map).getUnitsBestFieldForOptionalMerge(0, 0, given ? &reach : nullptr);
      if (c.planned)
        EXPECT_EQ(cell(c.partnerX, 0).sumPoints, 17);
      else
        EXPECT_EQ(cell(c.partnerX, 0).sumPoints, crawled);
    }
  }
}

TEST_F(ComputerMoves, AnAttackedKnightFallsEvenWhenTheAttackerReachesItsCellWithinOneFrame) {
  // The attacker is older than the defender; a slide of half a second covers the whole move.
  start(levelText("~~..\n....\n....\n", "..11\n2233\n2233\n", "..C.\nC..C\n2.1.\n",
                  "option defaultDifficultyLevel=4\nmoney x=0 y=1 amount=20\n"));
  frame(1, 0.5f);
  TurnCycle::endDay();
  for (int f = 0; f < 200 && computer->counters.moves == 0; ++f) frame(1, 0.5f);
  frame(2, 0.5f);
  EXPECT_EQ(landTeam(2, 0), 2);
  EXPECT_TRUE(Unit::getUnitsByTeam(3).empty()) << "the defender is gone";
}

TEST_F(ComputerMoves, ALevel4KnightNeverPlansAMerge) {
  start(levelText("~~..\n....\n....\n", "..11\n2233\n2233\n", "..C.\nC..C\n411.\n", "money x=0 y=1 amount=20\n"));
  crawl(2, 4);
  capitalAt(0, 1)->income = 100;
  KnightTargetRating(*map).getUnitsBestFieldForOptionalMerge(0, 0);
  EXPECT_EQ(cell(1, 0).sumPoints, -10);
  KnightTargetRating(*map).setPointsForMergeUnit(1, 0, 4, 1);  // as a partner: the sum is 5
  EXPECT_EQ(cell(1, 0).sumPoints, -10);
}

TEST_F(ComputerMoves, AKnightJoinsTheStrongestOwnKnightWithinReachThatMakesTheLevelNeededToExpand) {
  // Team 2's border is defended by 2 (two enemy level-2 knights): a level-3 knight expands it.
  //   y=1  C 1 . 2 C
  //   y=0  1 . 2 2 .
  const std::string text = levelText("~~~..\n.....\n.....\n", "...11\n22233\n22233\n", "...C.\nC1.2C\n1.22.\n");
  start(text);
  crawl(2, 4);
  City* capital = capitalAt(0, 1);
  Unit* weak = Unit::getUnitByPosition(0, 0);
  capital->income = 20;
  ProvinceSurvey::WeakestBorders borders;
  StrategyMapField* join = KnightMoves::getMergeField(*weak, searchOf(*weak), borders);
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->x, 2);  // the level-2 knight, not the level-1 knight at (1, 1)
  EXPECT_EQ(join->y, 0);

  capital->income = 9;  // 9 - 18 + 2 + 6 < 0: the level-3 knight could not be paid
  EXPECT_EQ(KnightMoves::getMergeField(*weak, searchOf(*weak), borders), nullptr);

  capital->income = 20;
  Unit* strong = Unit::getUnitByPosition(2, 0);
  join = KnightMoves::getMergeField(*strong, searchOf(*strong), borders);
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->unitStrength, 1) << "2 + 2 would exceed the level needed";
}

TEST_F(ComputerMoves, ARefusedMoveLetsTheComputerGoOnWithItsNextKnight) {
  // Two knights of team 2 below team 1; free land to the east.
  start(levelText(repeatRows("....", 3), "11..\n22..\n22..\n", "C...\nC...\n11..\n"));
  Unit* blocked = Unit::getUnitByPosition(0, 0);
  Unit* other = Unit::getUnitByPosition(1, 0);
  // Something on the blocking layer around the first knight refuses all of its moves.
  engine.create("Rock").setCollider(
      {.enabled = true, .halfWidth = 0.45f, .halfHeight = 0.45f, .layer = kBlockingLayer});
  engine.findByName("Rock")->setPosition({0, 0, 0});
  engine.log().startCapture();
  TurnCycle::endDay();
  ASSERT_TRUE(runUntilTeam(1)) << "the day of team 2 ended";
  EXPECT_TRUE(engine.log().contains("Move refused"));
  EXPECT_EQ(computer->counters.refusedMoves, 1);
  EXPECT_EQ(blocked->cellX(), 0);
  EXPECT_EQ(blocked->cellY(), 0);
  EXPECT_TRUE(other->cellX() != 1 || other->cellY() != 0) << "the second knight moved";
}

TEST_F(ComputerMoves, InDebuggingModeEachMoveWaitsForTheNextUnitButtonAndShowsItsScores) {
  GameObject& button = engine.create("Next Unit");
  button.add<Button>();
  button.setActive(false);
  start(levelText(repeatRows("....", 3), "11..\n22..\n22..\n", "C...\nC...\n11..\n"), [&](ComputerPlayer& c) {
    c.debugMode = true;
    c.debugNextUnitButton = &button;
  });
  EXPECT_TRUE(button.activeSelf()) << "shown in debugging mode";
  TurnCycle::endDay();
  frame(10, 0.5f);
  EXPECT_EQ(computer->counters.moves, 1) << "the phase waits after the first move";
  ASSERT_NE(StrategyMap::current(), nullptr);
  EXPECT_FALSE(computer->view.allHeatmapFields.empty());
  Ref<GameObject> marker = computer->view.allHeatmapFields.front();
  button.get<Button>()->press();
  EXPECT_FALSE(marker) << "the next move first removes the scores on show";
  frame(10, 0.5f);
  EXPECT_EQ(computer->counters.moves, 2);
}

TEST_F(ComputerMoves, WithTheCameraFollowingEachMoveStartsOnlyWhenTheCameraHasReachedTheKnight) {
  const std::string row(30, '.');
  std::string area =
      std::string(27, '.') + "222\n" + std::string(27, '.') + "222\n" + "11" + std::string(28, '.') + "\n";
  std::string objects =
      std::string(27, '.') + "C..\n" + std::string(29, '.') + "1\n" + "C" + std::string(29, '.') + "\n";
  start(levelText(repeatRows(row, 3), area, objects));
  GameObject& view = engine.create("Main Camera");
  view.add<Camera>().orthographicSize = 2;
  CameraControl& camera = view.add<CameraControl>();
  frame();
  board->configurationCameraFollow = true;
  Unit* knight = Unit::getUnitByPosition(29, 1);
  ASSERT_NE(knight, nullptr);
  ASSERT_FALSE(camera.isInViewWithMargin(29, 1, 1));
  TurnCycle::endDay();
  int framesBeforeMove = 0;
  while (knight && knight->gameObject().position().x == 29 && knight->gameObject().position().y == 1 &&
         framesBeforeMove < 400) {
    frame(1, 0.5f);
    ++framesBeforeMove;
  }
  EXPECT_GT(framesBeforeMove, 5) << "the camera glided first";
  camera.setCameraBorder();
  EXPECT_TRUE(camera.isInViewWithMargin(29, 1, 0.5f)) << "the knight is in view when it moves";
  EXPECT_TRUE(runUntilTeam(1));
}

}  // namespace
}  // namespace ml::test
