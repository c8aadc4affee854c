#include <functional>
#include <utility>

#include "rules/province_invariants.h"
#include "support/board_fixture.h"

namespace ml::test {
namespace {

using Provinces = BoardFixture;

TEST_F(Provinces, ConqueringTheCellBetweenTwoProvincesJoinsThemAndTheirMoney) {
  load(levelText(".....\n", "11.11\n", "C...C\n", "money x=0 y=0 amount=10\nmoney x=4 y=0 amount=7\n"));
  City* p = capitalAt(0, 0);
  Ref<City> q = capitalAt(4, 0);
  const int pMoney = p->money, qMoney = q->money;
  Unit::clearFieldForUnit(2, 0, 1, p, 1);
  EXPECT_FALSE(q);  // the joined capital is gone at once
  EXPECT_EQ(p->money, pMoney + qMoney);
  settle();
  for (int x = 0; x < 5; ++x) EXPECT_EQ(provinceOf(x, 0), p) << "cell " << x;
  EXPECT_EQ(p->income, 5);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

TEST_F(Provinces, TakingAnEnemyCapitalGivesTheRestANewCapitalWithNoMoney) {
  load(levelText("......\n", "112222\n", "C.C...\n", "money x=2 y=0 amount=30\n"));
  City* attacker = capitalAt(0, 0);
  Unit::clearFieldForUnit(2, 0, 1, attacker, 2);
  EXPECT_EQ(capitalAt(2, 0), nullptr);
  settle();
  City* rebuilt = provinceOf(3, 0);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->team, 2);
  EXPECT_EQ(rebuilt->money, 0);
  EXPECT_EQ(provinceOf(2, 0), attacker);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

TEST_F(Provinces, CuttingAProvinceInTwoKeepsTheMoneyWithTheCapitalsPart) {
  load(levelText(".......\n.......\n", "11.....\n2222222\n", "C......\nC......\n", "money x=0 y=0 amount=20\n"));
  City* capital = capitalAt(0, 0);
  Unit::clearFieldForUnit(3, 0, 1, capitalAt(0, 1), 4);
  settle();
  EXPECT_EQ(provinceOf(1, 0), capital);
  EXPECT_EQ(capital->money, 20);
  City* other = provinceOf(5, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, capital);
  EXPECT_EQ(other->money, 0);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

// Team 2 holds (0..4, 0) with its capital at (0, 0); team 1 taking (3, 0) leaves (4, 0) alone.
TEST_F(Provinces, TheLoneCellLeftOfAProvinceLosesThePiecesOfTheTeamButKeepsPlants) {
  const struct {
    char piece;
    const char* left;  // what stands on the lone cell afterwards: "" for nothing
  } cases[] = {{'1', "gravestone"}, {'w', ""}, {'f', ""}, {'b', "bush"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("piece ") + c.piece);
    unloadLevel();
    load(levelText(".....\n.....\n", "11...\n22222\n", std::string("C....\nC...") + c.piece + "\n"));
    Unit::clearFieldForUnit(3, 0, 1, capitalAt(0, 1), 4);
    settle();
    const Plant* plant = Plant::findPlantWithPosition(4, 0);
    EXPECT_EQ(plant ? std::string(plantTypeName(plant->type)) : std::string(), c.left);
    EXPECT_EQ(Unit::getUnitByPosition(4, 0), nullptr);
    EXPECT_EQ(provinceOf(1, 0), capitalAt(0, 0));
    EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
  }
}

TEST_F(Provinces, ShrinkingAProvinceToOneCellEndsItBeforeTheRepartitioning) {
  load(levelText("....\n", "1122\n", "C.C1\n"));
  Ref<City> enemy = capitalAt(2, 0);
  Unit::clearFieldForUnit(3, 0, 1, capitalAt(0, 0), 4);
  EXPECT_TRUE(enemy);
  engine.frame(1.0f / 60);  // the end of this frame runs the lost cell's removal handling
  EXPECT_FALSE(enemy);
  EXPECT_TRUE(Unit::getUnitsByTeam(2).empty());
}

TEST_F(Provinces, TwoCapitalsInOneProvinceTheFirstInWalkOrderStays) {
  load(levelText("....\n", "1111\n", "C..C\n", "money x=0 y=0 amount=5\nmoney x=3 y=0 amount=9\n"));
  // The walk starts at the first land cell of the registry, (0, 0).
  City* first = capitalAt(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(capitalAt(3, 0), nullptr);
  EXPECT_EQ(first->money, 5 + 4);  // its own money and the first day's income; the other's is lost
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

// Runs an action once, in the next frame after the board's own step (as the computer acts).
struct LaterInTheFrame : PartOf<LaterInTheFrame> {
  std::function<void()> action;
  bool hasUpdate() const override { return true; }
  void update() override {
    if (action) std::exchange(action, nullptr)();
  }
};

// Team 1 takes team 2's capital at (2, 1); of the rest, only (1, 0), which holds a knight, may
// carry a capital, so the re-partitioning at the start of the next frame puts the new one there,
// beside the knight, which goes at the end of that frame. Later in that frame team 1 takes
// (1, 0) too: the capital goes with the cell. (Had it stayed, the walk of team 1's province
// from (0, 0) would meet it before team 1's own capital at (0, 1).)
TEST_F(Provinces, ACapitalPlacedOnAKnightsCellIsTakenWithTheCell) {
  load(levelText(".s.\n..s\n", "122\n122\n", "C.C\n.1.\n"));
  City* attacker = capitalAt(0, 1);
  Unit::clearFieldForUnit(2, 1, 1, attacker, 4);
  ASSERT_TRUE(board->crawlArea);
  engine.create("Conquest").add<LaterInTheFrame>().action = [&] {
    ASSERT_NE(capitalAt(1, 0), nullptr);
    Unit::clearFieldForUnit(1, 0, 1, attacker, 4);
  };
  settle();
  EXPECT_EQ(capitalAt(1, 0), nullptr);
  EXPECT_EQ(provinceOf(0, 0), attacker);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

// A capital belongs to a province of its own team only: a capital of team 2 left on team 1's
// land (where the walk of the province meets it first) is not that province's capital.
TEST_F(Provinces, ACapitalOnAnotherTeamsLandGoesAndTheProvinceGetsItsOwn) {
  load(levelText(".....\n", "111.2\n", "..C.C\n", "money x=2 y=0 amount=9\n"));
  City* own = capitalAt(2, 0);
  const int money = own->money;
  Ref<City> stray = City::newCity(0, 0, 2, 5);
  board->crawlArea = true;
  settle();
  EXPECT_FALSE(stray);
  EXPECT_EQ(provinceOf(0, 0), own);
  EXPECT_EQ(own->money, money);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

// Team 2 holds two provinces. In one frame team 1 takes the capital of the upper one and cuts
// the lower one to a lone cell, which ends it and its capital at once: team 2 has no capital
// until the re-partitioning gives the rest of the upper province its new one. Team 2, which
// holds that province, stays in play.
TEST_F(Provinces, ATeamThatStillHoldsAProvinceStaysInPlay) {
  load(levelText("......\n~~~~~~\n......\n", "112222\n......\n1122..\n", "C..C..\n......\nC..C..\n"));
  ASSERT_EQ(board->teams, (std::vector<int>{1, 2}));
  engine.create("Conquests").add<LaterInTheFrame>().action = [&] {
    Unit::clearFieldForUnit(3, 2, 1, capitalAt(0, 2), 4);  // the upper capital
    Unit::clearFieldForUnit(2, 0, 1, capitalAt(0, 0), 4);  // (3, 0) is left alone
  };
  settle();
  EXPECT_EQ(City::getCitiesByTeam(2).size(), 1u);
  EXPECT_EQ(board->teams, (std::vector<int>{1, 2}));
  EXPECT_FALSE(board->gameOver);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

// The walks of the provinces keep their own stack: one province that fills the largest board a
// level may have, 256 x 256 cells, is built and then cut without running out of the call stack.
TEST_F(Provinces, AProvinceOfTheLargestBoardIsWalkedWithoutRecursion) {
  const int n = 256;
  std::string floor, area, objects;
  for (int row = 0; row < n; ++row) {
    floor += std::string(n, '.') + "\n";
    area += std::string(n, '1') + "\n";
    objects += (row == 0 ? "C" + std::string(n - 1, '.') : std::string(n, '.')) + "\n";
  }
  load(levelText(floor, area, objects));
  City* capital = capitalAt(0, n - 1);
  ASSERT_NE(capital, nullptr);
  EXPECT_EQ(capital->income, n * n);
  Unit::clearFieldForUnit(n / 2, 0, 2, nullptr, 4);  // a cell of the bottom row changes hands
  settle();
  EXPECT_EQ(provinceOf(n - 1, 0), capital);
  EXPECT_EQ(capital->income, n * n - 1);
}

// Where every cell, piece and capital belongs, and each capital's income.
std::string partition() {
  auto cell = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
  auto capital = [&](const City* c) { return c ? cell(c->cellX(), c->cellY()) : std::string("none"); };
  std::string out;
  for (const Area* a : Area::land()) out += cell(a->cellX(), a->cellY()) + ">" + capital(a->city.get()) + " ";
  out += "\n";
  for (auto& ref : IngameObject::allPieces)
    if (const IngameObject* p = ref.get())
      out += p->kind().name() + cell(p->cellX(), p->cellY()) + ">" + capital(p->city.get()) +
             (p->incomeAdded ? "+ " : " ");
  out += "\n";
  for (int team = 1; team <= 3; ++team)
    for (const City* c : City::getCitiesByTeam(team)) out += capital(c) + "=" + std::to_string(c->income) + " ";
  return out;
}

// A re-partition walks again only the provinces that a change reached: what it leaves must be
// what a walk of all the land would.
TEST_F(Provinces, ARepartitionOfTheChangedProvincesLeavesWhatOneOfAllTheLandWould) {
  const std::string objects = "C..C.C..\nf.......\nC...f...\n";
  load(levelText("........\n........\n........\n", "11.11222\n11.11...\n33333...\n", objects,
                 moneyForCapitals(objects, 20)));
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"a farm built", [&] { Building::newBuilding(BuildingType::Farm, 1, 1, 1, capitalAt(0, 2), false, true); }},
      {"two provinces joined", [&] { Unit::clearFieldForUnit(2, 2, 1, capitalAt(0, 2), 1); }},
      {"a province cut in two", [&] { Unit::clearFieldForUnit(6, 2, 1, capitalAt(0, 2), 1); }},
      {"a free cell taken", [&] { Unit::clearFieldForUnit(2, 1, 1, capitalAt(0, 2), 1); }},
      {"a cell of another team taken", [&] { Unit::clearFieldForUnit(2, 0, 1, capitalAt(0, 2), 1); }},
      {"a farm removed", [&] { pieceAt(4, 0)->killIngameObject(true); }},
      {"a capital taken", [&] { Unit::clearFieldForUnit(0, 0, 1, capitalAt(0, 2), 1); }},
  };
  auto check = [&](const char* what) {
    settle();
    Area::crawlAreas();
    const std::string partial = partition();
    Area::repartitionAllNext();
    Area::crawlAreas();
    EXPECT_EQ(partition(), partial) << what;
    EXPECT_EQ(provinceProblems(true), std::vector<std::string>{}) << what;
  };
  for (const auto& step : steps) {
    step.change();
    check(step.what);
  }
  EXPECT_EQ(landTeam(6, 2), 1);
  EXPECT_NE(provinceOf(3, 0), nullptr);  // team 3's rest has a capital of its own again

  // A cell taken beside a province and a lone cell of its team joins the two.
  unloadLevel();
  load(levelText("....\n", "11.1\n", "C...\n", moneyForCapitals("C...\n", 20)));
  Unit::clearFieldForUnit(2, 0, 1, capitalAt(0, 0), 1);
  check("a lone cell joined");
  EXPECT_EQ(provinceOf(3, 0), capitalAt(0, 0));
}

TEST_F(Provinces, LandShareCountsLandCellsNotPieces) {
  load(levelText("..........\n", "1111111122\n", "C1w..f..C.\n"));
  EXPECT_EQ(Area::areaAmountByTeam[0], 8);
  EXPECT_EQ(Area::areaAmountByTeam[1], 2);
}

TEST_F(Provinces, ARandomCapitalIsNeverPlacedOnUnbuildableLand) {
  load(levelText("s.ss\n", "1111\n", "....\n"));
  std::vector<Area*> cells;
  for (Area* a : Area::land()) cells.push_back(a);
  for (int seed = 1; seed <= 30; ++seed) {
    engine.random().seed(static_cast<uint64_t>(seed));
    City* c = City::setCityRandomInProvince(cells, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cellX(), 1);
  }
  std::vector<Area*> unbuildable{Area::getAreaWithPosition(0, 0), Area::getAreaWithPosition(2, 0)};
  EXPECT_EQ(City::setCityRandomInProvince(unbuildable, 1), nullptr);
}

}  // namespace
}  // namespace ml::test
