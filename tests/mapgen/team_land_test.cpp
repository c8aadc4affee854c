// The starting position of the teams: land per team, parcels, capitals and knights.
#include <string>

#include "mapgen/team_land_planner.h"
#include "mapgen_fixture.h"

namespace ml::testing {
namespace {

using TeamLand = MapgenTest;
using Players = std::vector<std::pair<int, int>>;

constexpr std::pair<int, int> kHuman{1, 0};
constexpr std::pair<int, int> kOff{0, 0};
std::pair<int, int> computer(int difficulty) { return {2, difficulty}; }

TEST_F(TeamLand, LandPerTeamAndTheComputerBonus) {
  struct Case {
    const char* name;
    int freeFields;
    Players players;
    int areaSize;
    int parcels;
    std::vector<int> targets;
  };
  const Case cases[] = {
      {"human and easiest computer", 70, {kHuman, computer(0)}, 17, 3, {17, 17}},
      {"hardest computer doubles", 70, {kHuman, computer(3)}, 17, 3, {17, 34}},
      {"the Expert as big as the Master", 70, {kHuman, computer(4)}, 17, 3, {17, 34}},
      {"bonus rounded up", 70, {kHuman, computer(2), computer(1)}, 11, 2, {11, 17, 14}},
      {"off slot counts for nothing", 70, {kHuman, kOff, computer(2)}, 17, 3, {17, 0, 26}},
      {"refused for one slot only", 10, {kHuman, computer(3), computer(1)}, 2, 1, {2, 2, 3}},
      {"refused after two bonuses", 24, {computer(3), computer(3), computer(3), computer(1)}, 3, 1, {6, 6, 3, 4}},
      {"six cells make one parcel", 27, {kHuman, kHuman}, 6, 1, {6, 6}},
      {"seven cells make two", 28, {kHuman, kHuman}, 7, 2, {7, 7}},
      {"at least two cells", 4, {kHuman, kHuman}, 2, 1, {2, 2}},
  };
  for (const Case& c : cases) {
    configure(10, 80, "continent", c.players);
    ASSERT_TRUE(builder().startRun());
    builder().freeFields = c.freeFields;
    engine.log().clearCaptured();
    const MapBuilder::TeamLandPlan plan = TeamLandPlanner(builder()).planTeamLand();
    EXPECT_EQ(plan.areaSize, c.areaSize) << c.name;
    EXPECT_EQ(plan.parcels, c.parcels) << c.name;
    EXPECT_EQ(plan.targets, c.targets) << c.name;
  }
}

TEST_F(TeamLand, OnEqualLandNoComputerStartsBigger) {
  configure(10, 80, "continent", {computer(4), computer(3), computer(0)});
  config().equalLand = true;
  ASSERT_TRUE(builder().startRun());
  builder().freeFields = 70;
  const MapBuilder::TeamLandPlan plan = TeamLandPlanner(builder()).planTeamLand();
  EXPECT_EQ(plan.targets, (std::vector<int>{11, 11, 11}));
}

TEST_F(TeamLand, LogsTheFreeFieldsAndTheLandPerTeam) {
  configure(10, 80, "continent", {kHuman, computer(0)});
  ASSERT_TRUE(builder().startRun());
  builder().freeFields = 70;
  engine.log().clearCaptured();
  TeamLandPlanner(builder()).planTeamLand();
  EXPECT_EQ(logLines(), std::vector<std::string>{"FreeFields: 70, areaMax: 17"});
}

TEST_F(TeamLand, SeventyFreeCellsGiveEachTeamThreeParcelsOfFiveAtMost) {
  for (uint64_t seed = 0; seed < 20; ++seed) {
    engine.random().seed(seed);
    configure(10, 80, "continent", {kHuman, computer(0)});
    loadFloor(std::vector<std::string>(7, std::string(10, '.')));
    builder().freeFields = 70;
    TeamLandPlanner(builder()).generateAreas();

    const std::string area = areaText(builder());
    const std::string objects = objectsText(builder());
    for (char team : {'1', '2'}) {
      EXPECT_LE(std::count(area.begin(), area.end(), team), 15) << area;
      EXPECT_GE(std::count(area.begin(), area.end(), team), 2) << area;
    }
    int capitals[3] = {};
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i] == 'C') {
        ASSERT_TRUE(area[i] == '1' || area[i] == '2') << "capital off its land\n" << battleMapText(builder());
        ++capitals[area[i] - '0'];
      }
    for (int team : {1, 2}) {
      EXPECT_GE(capitals[team], 1) << battleMapText(builder());
      EXPECT_LE(capitals[team], 3) << battleMapText(builder());
    }
  }
}

TEST_F(TeamLand, AParcelKeepsOffTheTeamsOlderParcelsBeyondItsSeed) {
  struct Case {
    const char* name;
    int seedX, seedY;
    std::vector<std::string> area;
    int placed;
  };
  // Team 1 owns an older parcel; a water cell and a bridge lie in the way.
  const std::vector<std::string> floor{"......", "......", "....=.", ".....~"};
  const std::vector<std::string> before{"......", ".11...", "......", "..2..."};
  const Case cases[] = {
      {"seed away from the old parcel", 4, 0, {"...111", ".11.11", "...111", "..211."}, 10},
      {"seed next to the old parcel", 3, 2, {"...111", ".11111", "...111", "..211."}, 11},
  };
  for (const Case& c : cases) {
    loadFloor(floor);
    loadArea(before);
    EXPECT_EQ(TeamLandPlanner(builder()).generateArea(c.seedX, c.seedY, 100, 1), c.placed) << c.name;
    EXPECT_EQ(areaText(builder()), grid(c.area)) << c.name;
    EXPECT_TRUE(at(c.seedX, c.seedY).areaAddedThisLoop) << c.name;
    EXPECT_FALSE(at(1, 2).areaAddedThisLoop) << c.name;
  }
}

TEST_F(TeamLand, AFirstParcelOfOneCellGetsNoCapitalAndAnotherIsGrown) {
  // Of two candidates the first is picked: the cell cut off by water.
  configure(3, 80, "continent", {kHuman});
  loadFloor({".~."});
  builder().freeFields = 2;
  TeamLandPlanner(builder()).generateAreas();
  EXPECT_EQ(areaText(builder()), "1.1\n");
  EXPECT_EQ(objectsText(builder()), "..C\n");
}

TEST_F(TeamLand, AParcelStopsAtItsSize) {
  loadFloor(std::vector<std::string>(5, "....."));
  EXPECT_EQ(TeamLandPlanner(builder()).generateArea(2, 2, 4, 3), 4);
  const std::string area = areaText(builder());
  EXPECT_EQ(std::count(area.begin(), area.end(), '3'), 4) << area;
}

TEST_F(TeamLand, DistancesSpreadOverBridgesAndForeignLandButNotWater) {
  struct Case {
    int team;
    int spread;
  };
  for (const Case c : {Case{1, 4}, Case{3, 0}}) {
    loadFloor({"..=.~."});
    loadArea({"1..2.."});
    EXPECT_EQ(TeamLandPlanner(builder()).setDistanceToNextArea(c.team), c.spread) << "team " << c.team;
    if (c.team == 1) {
      EXPECT_EQ(at(2, 0).distance, 2);
      EXPECT_EQ(at(3, 0).distance, 3);
      EXPECT_EQ(at(5, 0).distance, 0);
    }
  }
}

TEST_F(TeamLand, CheckAreaRefusesCellsNextToOlderTeamLandOnly) {
  loadFloor({"....", "....", "...."});
  loadArea({"1...", "....", "..2."});
  at(3, 2).area = 1;
  at(3, 2).areaAddedThisLoop = true;  // the latest parcel
  struct Case {
    int x, y, team;
    bool passes;
  };
  for (const Case c : {Case{1, 2, 1, false}, Case{0, 1, 1, false}, Case{1, 1, 1, true}, Case{2, 2, 1, true},
                       Case{2, 1, 2, false}, Case{1, 2, 2, true}})
    EXPECT_EQ(TeamLandPlanner(builder()).checkArea(c.x, c.y, c.team), c.passes)
        << c.x << "/" << c.y << " team " << c.team;
}

TEST_F(TeamLand, AnOffSlotInTheMiddleLeavesItsTeamNumberUnused) {
  for (uint64_t seed = 0; seed < 10; ++seed) {
    configure(10, 80, "continent", {kHuman, kOff, computer(3)});
    buildMap(seed);
    const std::string area = areaText(builder());
    EXPECT_NE(area.find('3'), std::string::npos) << area;
    EXPECT_EQ(area.find('2'), std::string::npos) << area;

    int knights[4] = {}, capitals[4] = {};
    map().forEachField([&](MapBuilderVirtualMapField& f) {
      const int tile = scene.objects->tileId(f.x, f.y);
      for (int team = 1; team <= 3; ++team) {
        if (tile == builder().unit1Tile[team - 1]) ++knights[team];
        if (tile == builder().cityTile[team - 1]) ++capitals[team];
        if (tile == builder().unit1Tile[team - 1] || tile == builder().cityTile[team - 1]) {
          EXPECT_EQ(f.area, team) << battleMapText(builder());
        }
      }
    });
    EXPECT_EQ(knights[1], 1);
    EXPECT_EQ(knights[2], 0);
    EXPECT_EQ(knights[3], 1);
    EXPECT_GE(capitals[3], 1);
    EXPECT_EQ(capitals[2], 0);
  }
}

TEST_F(TeamLand, ATeamWithoutFreeLandStopsTheKnightsOfLaterTeams) {
  struct Case {
    const char* name;
    std::vector<std::string> area;
    std::string objects;
  };
  const Case cases[] = {
      {"both teams have land", {"1..2"}, "k..k\n"},
      {"team 1 has none", {"...2"}, "....\n"},
  };
  for (const Case& c : cases) {
    configure(4, 80, "continent", {kHuman, kHuman});
    loadFloor({"...."});
    loadArea(c.area);
    TeamLandPlanner(builder()).placeStartingKnights();
    EXPECT_EQ(objectsText(builder()), c.objects) << c.name;
  }
}

}  // namespace
}  // namespace ml::testing
