#include <functional>

#include "computer_fixture.h"
#include "engine/ui.h"

namespace ml::test {
namespace {

using StrategyMapCrawl = ComputerFixture;

// Team 2 crawls a board with every kind of cell (first row = highest y):
//   x: 0 1 2 3 4 5 6 7
//   y=3  C 2 1 b . 3 3 C     own capital, own knight at (2,3), a bush on nobody's land
//   y=2  2 2 2 . . 3 3 3
//   y=1  2 2 2 . . 2 3 3     an enemy level-2 knight at (5,1)
//   y=0  C 1 1 ~ . 3 3 f     team 1 below team 2's land, water, an enemy farm at (7,0)
const std::string kEveryKindOfCell = levelText(
    "........\n"
    "........\n"
    "........\n"
    "...~....\n",
    "222..333\n"
    "222..333\n"
    "222..333\n"
    "111..333\n",
    "C.1b...C\n"
    "........\n"
    ".....2..\n"
    "C......f\n");

TEST_F(StrategyMapCrawl, CellScoresFollowTheRatingTableOfEachDifficultyLevel) {
  start(kEveryKindOfCell);
  const struct {
    const char* what;
    int x, y;
    int points[4];  // levels 1, 2, 3, 4, before the random bonus of land
  } cells[] = {
      {"empty land of nobody", 4, 1, {10, 10, 10, 10}},
      {"enemy land", 6, 2, {9, 15, 15, 15}},
      {"land of team 1", 1, 0, {9, 15, 15, 17}},
      {"enemy level-2 knight", 5, 1, {13, 35, 45, 55}},
      {"enemy farm", 7, 0, {9, 55, 55, 55}},
      {"enemy capital", 7, 3, {9, 15, 35, 35}},
      {"bush alone on nobody's land", 3, 3, {15, 15, 20, 20}},
      {"own land behind the front", 1, 2, {0, 0, 1, 2}},
      {"own land on the front", 1, 1, {0, 0, 0, 0}},
      {"own knight", 2, 3, {-10, -10, -10, -10}},
  };
  const int randomBonus[4] = {2, 1, 1, 0};
  for (int level = 1; level <= 4; ++level) {
    crawl(2, level);
    for (const auto& c : cells) {
      SCOPED_TRACE(std::string(c.what) + " at level " + std::to_string(level));
      const int points = cell(c.x, c.y).sumPoints;
      const int base = c.points[level - 1];
      EXPECT_TRUE(points == base || points == base + randomBonus[level - 1]) << points << " is not " << base;
    }
    EXPECT_EQ(cell(3, 0).sumPoints, 0) << "water is worth nothing, not even a random bonus";
  }
}

TEST_F(StrategyMapCrawl, TheStrongestLevelsDrawNoRandomBonusWhileTheWeakerDrawAgainAtEveryCrawl) {
  start(kEveryKindOfCell);
  auto scores = [&](int level) {
    crawl(2, level);
    std::vector<int> out;
    for (const StrategyMapField& f : map->cells()) out.push_back(f.sumPoints);
    return out;
  };
  EXPECT_EQ(scores(4), scores(4));
  EXPECT_EQ(scores(7), scores(4));
  const auto first = scores(2);
  bool differs = false;
  for (int i = 0; i < 5 && !differs; ++i) differs = scores(2) != first;
  EXPECT_TRUE(differs) << "level 2 draws its random bonuses again at every crawl";
}

TEST_F(StrategyMapCrawl, DefenceOfACellCountsItsPieceAndTheProtectingPiecesOfItsOwner) {
  start(kEveryKindOfCell);
  crawl(2, 4);
  EXPECT_EQ(cell(5, 1).fieldStrength, 2);  // the knight itself
  EXPECT_EQ(cell(5, 0).fieldStrength, 2);  // its province's land beside it
  EXPECT_EQ(cell(6, 1).fieldStrength, 2);
  EXPECT_EQ(cell(4, 1).fieldStrength, 0);  // nobody's land is never protected by a neighbour
  EXPECT_EQ(cell(6, 3).fieldStrength, 1);  // beside the enemy capital
  EXPECT_EQ(cell(1, 3).fieldStrength, 1);  // beside the own capital (it protects its own land too)
  EXPECT_EQ(cell(4, 3).fieldStrength, 0);  // a bush has no strength and protects nothing
}

TEST_F(StrategyMapCrawl, DangerOfAnEnemyProvinceComesFromItsMoneyAndIncomeOrItsStrongestKnight) {
  start(levelText("....\n....\n", "2233\n2233\n", "C..C\n....\n"));
  City* enemy = capitalAt(3, 1);
  City* own = capitalAt(0, 1);
  const struct {
    int money, income, danger;
  } cases[] = {{30, 7, 3}, {0, -5, 0}, {45, 5, 4}, {60, 0, 4}, {49, 0, 4}, {9, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("money " + std::to_string(c.money) + ", income " + std::to_string(c.income));
    enemy->money = c.money;
    enemy->income = c.income;
    enemy->dangerLevel = 0;
    own->money = 100;
    crawl(2, 4);
    EXPECT_EQ(enemy->dangerLevel, c.danger);
    EXPECT_EQ(cell(1, 1).dangerLevel, c.danger) << "the front cell takes the danger of the province it faces";
    EXPECT_EQ(cell(1, 1).dangerDirection, StrategyMapField::direction::right);
    EXPECT_EQ(own->dangerLevel, 0) << "the crawling team's own provinces are not rated";
  }
  // A danger level only rises within a turn; a strong knight raises it above the money's.
  enemy->money = 30, enemy->income = 7;
  crawl(2, 4);
  enemy->money = 0;
  crawl(2, 4);
  EXPECT_EQ(enemy->dangerLevel, 3);
  Unit::newUnit(4, 3, 2, 0, enemy, false, true);
  crawl(2, 4);
  EXPECT_EQ(enemy->dangerLevel, 4);
}

// A crawl nobody would read is passed over: the game must go on as if it had been made, with the
// random source drawn as far and the enemies' capitals marked with the same danger.
TEST_F(StrategyMapCrawl, APassedOverCrawlDrawsAndMarksWhatTheCrawlWould) {
  start(kEveryKindOfCell);
  City* enemy = capitalAt(7, 3);
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    playAs(2);
    enemy->dangerLevel = 0;
    const Random::State before = engine.random().state();
    StrategyMap::create(level);
    const Random::State crawled = engine.random().state();
    const int danger = enemy->dangerLevel;
    engine.random().setState(before);
    enemy->dangerLevel = 0;
    StrategyMap::passOver(level);
    EXPECT_EQ(engine.random().state().s0, crawled.s0);
    EXPECT_EQ(engine.random().state().s1, crawled.s1);
    EXPECT_EQ(enemy->dangerLevel, danger);
  }
  EXPECT_GT(enemy->dangerLevel, 0) << "the enemy's knight and farm make its province a danger";
}

// A crawl for the team of the last one works out only the cells that the board's changes since
// then reach; the map must come out as a crawl of every cell would make it.
TEST_F(StrategyMapCrawl, ACrawlOfTheChangedCellsLeavesWhatACrawlOfAllOfThemWould) {
  start(kEveryKindOfCell);
  City* own = capitalAt(0, 3);
  City* enemy = capitalAt(7, 3);
  // A local change reaches a few cells; a capital gone or placed anew, every cell of its land.
  const struct {
    const char* change;
    std::function<void()> make;
    bool local;
  } changes[] = {
      {"a knight bought on own land", [&] { Unit::newUnit(1, 2, 0, 2, own, false, true); }, true},
      {"a knight's level raised", [] { Unit::getUnitByPosition(2, 3)->gameObject().get<IngameObject>()->strength = 2; },
       true},
      {"an enemy knight gone",
       [] { Unit::getUnitByPosition(5, 1)->gameObject().get<IngameObject>()->killIngameObject(true); }, true},
      {"a wall built", [&] { Building::newBuilding(BuildingType::Wall1, 2, 0, 1, own, false, true); }, true},
      {"free land taken", [&] { Area::create(3, 2, 2, own); }, true},
      {"a province re-partitioned with a cell that had no capital",
       [] {
         Area::create(4, 2, 2, nullptr);
         Area::crawlAreas();
       },
       false},
      {"an enemy capital grown rich", [&] { enemy->money += 60; }, true},
      {"an enemy capital gone", [&] { engine.destroy(enemy->gameObject()); }, false},
  };
  map.reset();  // nobody holds the map: each crawl starts from the cells the last one left
  playAs(2);
  Area::crawlAreas();  // the provinces as the game keeps them
  StrategyMap::create(3);
  StrategyMap::checkEachCrawl(true);
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.make();
    StrategyMap::create(3);
    EXPECT_GT(StrategyMap::cellsWorkedOut(), 0u);
    if (c.local) {
      EXPECT_LT(StrategyMap::cellsWorkedOut(), 32u) << "only the cells around the change";
    }
    EXPECT_EQ(StrategyMap::crawlProblem(), "");
  }
  StrategyMap::create(3);
  EXPECT_EQ(StrategyMap::cellsWorkedOut(), 0u) << "nothing changed";
  // Another team's crawl works out every cell, from the same reading brought up to date.
  Unit::newUnit(1, 1, 0, 1, own, false, true);
  playAs(3);
  StrategyMap::create(3);
  EXPECT_EQ(StrategyMap::cellsWorkedOut(), StrategyMap::current()->cells().size());
  EXPECT_EQ(StrategyMap::crawlProblem(), "");
  StrategyMap::checkEachCrawl(false);
}

TEST_F(StrategyMapCrawl, AFrontCellFacingTwoEnemyProvincesTakesTheLaterLandCellsDanger) {
  // Land cells are registered column by column: (2, 1) of team 4 comes after (0, 1) and (1, 0)
  // of team 3, so the own cell (1, 1) between them faces team 4, on its right.
  start(levelText("...\n...\n...\n", "244\n324\n33.\n", "..C\n...\nC..\n",
                  "money x=0 y=0 amount=30\nmoney x=2 y=2 amount=10\n"));
  capitalAt(0, 0)->income = 0;
  capitalAt(2, 2)->income = 0;
  crawl(2, 4);
  EXPECT_EQ(cell(1, 1).dangerLevel, 1);
  EXPECT_EQ(cell(1, 1).dangerDirection, StrategyMapField::direction::right);
  EXPECT_TRUE(cell(1, 1).isFront);
}

TEST_F(StrategyMapCrawl, APlantsRatingDependsOnThePlantsBesideItAndReplacesTheLandsOnNobodysLand) {
  start(levelText(".....\n", "22...\n", "Cbbbb\n"));
  crawl(2, 4);
  EXPECT_EQ(cell(1, 0).sumPoints, 19);  // own land with one plant beside: 0 + 19
  EXPECT_EQ(cell(2, 0).sumPoints, 18);  // nobody's land with two plants beside: 18, not 28
  EXPECT_EQ(cell(3, 0).sumPoints, 18);
  EXPECT_EQ(cell(4, 0).sumPoints, 19);
  EXPECT_EQ(cell(3, 0).plantSurroundCounter, 2);
}

TEST_F(StrategyMapCrawl, AFrontCellKnowsTheWeakestWallDirectlyBehindIt) {
  //   y=1  C w 2 3 C    (wooden wall behind (2, 1))
  //   y=0  2 W 2 3 3    (stone wall behind (2, 0))
  start(levelText(".....\n.....\n", "22233\n22233\n", "Cw..C\n.W...\n"));
  crawl(2, 4);
  EXPECT_EQ(cell(2, 1).wall2ndFrontMinStrength, 2);
  EXPECT_EQ(cell(2, 0).wall2ndFrontMinStrength, 3);
  EXPECT_EQ(cell(3, 1).wall2ndFrontMinStrength, 0);   // the enemy's front: a capital is no wall
  EXPECT_EQ(cell(0, 0).wall2ndFrontMinStrength, -1);  // not on a front
}

class StrategyMapCells : public ComputerFixture {
 protected:
  // A piece of a kind for a synthetic cell.
  Ref<IngameObject> piece(const char* kind, const char* buildingKey = nullptr) {
    GameObject& o = engine.create(kind, kind);
    IngameObject& p = o.add<IngameObject>();
    if (buildingKey) o.add<Building>().type = *buildingTypeNamed(buildingKey);
    return &p;
  }
};

TEST_F(StrategyMapCells, WhereAKnightMayEndItsMove) {
  start(levelText("..\n", "22\n", "C.\n"));
  const struct {
    const char* what;
    int team, fieldStrength, unitStrength;
    const char* pieceKind;
    bool computerPlays;
    int mergeLimit;
    int strength;
    bool allowed;
  } cases[] = {
      {"nobody's land, weaker defence", 0, 0, 0, nullptr, true, 4, 1, true},
      {"nobody's land, equal defence", 0, 1, 0, nullptr, true, 4, 1, false},
      {"level 4 beats a defence of 4", 3, 4, 0, nullptr, true, 4, 4, true},
      {"level 3 does not beat a defence of 3", 3, 3, 0, nullptr, true, 4, 3, false},
      {"own empty land", 2, 1, 0, nullptr, true, 4, 1, true},
      {"own land with a plant", 2, 0, 0, "Plant", true, 4, 1, true},
      {"own building", 2, 2, 0, "Building", true, 4, 4, false},
      {"own capital", 2, 1, 0, "City", true, 4, 4, false},
      {"2 + 2 with the computer's limit 4", 2, 2, 2, "Unit", true, 4, 2, true},
      {"2 + 2 with the computer's limit 3", 2, 2, 2, "Unit", true, 3, 2, false},
      {"2 + 2 while a human plays", 2, 2, 2, "Unit", false, 3, 2, true},
      {"3 + 2 while a human plays", 2, 3, 3, "Unit", false, 4, 2, false},
      {"a level-4 knight never merges", 2, 1, 1, "Unit", true, 4, 4, false},
      // A knight that beat an enemy shares its cell with the gravestone, the cell's last piece.
      {"own knight beside a gravestone, within the limit", 2, 1, 1, "Plant", true, 2, 1, true},
      {"own knight beside a gravestone, past the limit", 2, 2, 2, "Plant", true, 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StrategyMapField f(0, 0);
    f.moveable = true;
    f.team = c.team;
    f.fieldStrength = c.fieldStrength;
    f.unitStrength = c.unitStrength;
    if (c.pieceKind) f.occupant = piece(c.pieceKind);
    board->computer = c.computerPlays;
    computer->maxUnitStrengthForAI = c.mergeLimit;
    EXPECT_EQ(f.isMoveable(2, c.strength), c.allowed);
  }
  StrategyMapField water(0, 0);
  EXPECT_FALSE(water.isMoveable(2, 4));
}

TEST_F(StrategyMapCells, WhereWallsAndFarmsMayBePlaced) {
  start(levelText("..\n", "22\n", "C.\n"));
  const struct {
    const char* what;
    int team;
    bool buildable;
    const char* pieceKind;
    const char* key;
    int knight;
    bool wallOrFarm, stoneWall;
  } cases[] = {
      {"own empty land", 2, true, nullptr, nullptr, 0, true, true},
      {"nobody's land", 0, true, nullptr, nullptr, 0, true, true},
      {"own land with a plant", 2, true, "Plant", nullptr, 0, true, true},
      {"own wooden wall", 2, true, "Building", "wall1", 0, false, true},
      {"own farm", 2, true, "Building", "farm", 0, false, false},
      {"own knight", 2, true, "Unit", nullptr, 1, false, false},
      {"own knight beside a gravestone", 2, true, "Plant", nullptr, 1, false, false},
      {"enemy land", 3, true, nullptr, nullptr, 0, false, false},
      {"floor that takes no building", 2, false, nullptr, nullptr, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StrategyMapField f(0, 0);
    f.moveable = true;
    f.buildable = c.buildable;
    f.team = c.team;
    f.unitStrength = c.knight;
    if (c.pieceKind) f.occupant = piece(c.pieceKind, c.key);
    EXPECT_EQ(f.isBuildable(2), c.wallOrFarm);
    EXPECT_EQ(f.isBuildableWall2(2), c.stoneWall);
  }
}

TEST_F(StrategyMapCells, SortOrders) {
  StrategyMapField a(0, 0), b(1, 0), c(2, 0);
  a.sumPoints = 10, a.distance = 3;
  b.sumPoints = 10, b.distance = 1;
  c.sumPoints = 12, c.distance = 6;
  std::vector<StrategyMapField*> list{&a, &b, &c};
  sortFields(list, StrategyMapField::sortByPoints);
  EXPECT_EQ(list, (std::vector<StrategyMapField*>{&c, &b, &a}));
  a.sumPointsForUnit = 5, b.sumPointsForUnit = 1, c.sumPointsForUnit = 5;
  sortFields(list, StrategyMapField::sortByUnitPoints);
  EXPECT_EQ(list, (std::vector<StrategyMapField*>{&a, &c, &b}));
  a.unitStrength = 1, b.unitStrength = 3, c.unitStrength = 0;
  sortFields(list, StrategyMapField::sortByMergeStrengthMax);
  EXPECT_EQ(list, (std::vector<StrategyMapField*>{&b, &a, &c}));
}

TEST_F(StrategyMapCrawl, TheDebuggingViewMarksTheCellsWithTheirNumbers) {
  start(kEveryKindOfCell);
  crawl(2, 4);
  StrategyMapField& target = cell(5, 1);
  target.sumPointsForUnit = 25;
  StrategyMapField& weak = cell(4, 1);
  weak.sumPointsForUnit = 5;
  computer->view.showHeatMapByDistancePositions({&target, &weak}, {&weak});
  ASSERT_EQ(computer->view.allHeatmapFields.size(), 2u);
  GameObject* marker = computer->view.allHeatmapFields[0].get();
  EXPECT_EQ(marker->parent(), engine.findByName("MarkedFields"));
  EXPECT_EQ(marker->get<Picture>()->color, StrategyMapView::generateColor("green"));
  EXPECT_EQ(marker->findChild("Text")->get<Label>()->text, "2");
  EXPECT_EQ(marker->findChild("Text2")->get<Label>()->text, "55");
  EXPECT_EQ(computer->view.allHeatmapFields[1]->get<Picture>()->color, StrategyMapView::generateColor("blue"));
  // A new view, even on the next map, first removes the markers of the last one.
  Ref<GameObject> old = marker;
  crawl(2, 4);
  computer->view.showHeatMapByMoveableFields(*map);
  EXPECT_FALSE(old);
  computer->view.clearHeatMap();
  EXPECT_TRUE(computer->view.allHeatmapFields.empty());
}

}  // namespace
}  // namespace ml::test
