#include <algorithm>
#include <functional>

#include "support/board_fixture.h"

namespace ml::test {
namespace {

using BoardLists = BoardFixture;

// The capitals of a team as a search of all the engine's objects finds them.
std::vector<City*> searchedCapitals(int team) {
  std::vector<City*> out;
  for (GameObject* o : Engine::current().findAllByKind("City"))
    if (City* c = o->get<City>(); c && c->team == team) out.push_back(c);
  return out;
}

// The cells of a capital's province (or of no capital's) as a walk of all the land finds them.
std::vector<Area*> searchedLand(const City* capital) {
  std::vector<Area*> out;
  for (Area* a : Area::land())
    if (a->city.get() == capital) out.push_back(a);
  return out;
}

// The buildings of a type in the province of a capital (or of none) as a search of all the
// engine's objects finds them.
std::vector<Building*> searchedBuildings(const City* capital, BuildingType type) {
  std::vector<Building*> out;
  for (GameObject* o : Engine::current().findAllByKind("Building"))
    if (Building* b = o->get<Building>(); b && b->type == type && o->get<IngameObject>()->city.get() == capital)
      out.push_back(b);
  return out;
}

// The plants as a search of all the engine's objects finds them.
std::vector<Plant*> searchedPlants() {
  std::vector<Plant*> out;
  for (GameObject* o : Engine::current().findAllByKind("Plant"))
    if (Plant* p = o->get<Plant>()) out.push_back(p);
  return out;
}

// The kept lists (the capitals, each province's land and buildings, the plants) against those
// searches, for every team, capital and cell of the board.
void expectListsAsSearched(const std::string& when) {
  std::vector<const City*> capitals{nullptr};
  for (int team = 1; team <= 3; ++team) {
    const std::vector<City*> searched = searchedCapitals(team);
    EXPECT_EQ(City::getCitiesByTeam(team), searched) << when << ", team " << team;
    EXPECT_EQ(City::teamHasCapital(team), !searched.empty()) << when << ", team " << team;
    std::vector<City*> visited;
    City::forEachOfTeam(team, [&](City* c) { visited.push_back(c); });
    EXPECT_EQ(visited, searched) << when << ", team " << team;
    capitals.insert(capitals.end(), searched.begin(), searched.end());
  }
  for (const City* c : capitals) {
    const std::string whose = c ? "the capital at " + std::to_string(c->cellX()) + "," + std::to_string(c->cellY())
                                : std::string("no capital");
    EXPECT_EQ(Area::getAreasByCity(c), searchedLand(c)) << when << ", land of " << whose;
    std::vector<Area*> visited;
    Area::forEachOfCity(c, [&](Area* a) { visited.push_back(a); });
    EXPECT_EQ(visited, searchedLand(c)) << when << ", land of " << whose;
    for (const BuildingType type : {BuildingType::Farm, BuildingType::Wall1, BuildingType::Wall2}) {
      const std::vector<Building*> searched = searchedBuildings(c, type);
      EXPECT_EQ(Building::getBuildingsByCity(c, type), searched) << when << ", buildings of " << whose;
      EXPECT_EQ(Building::countByCity(c, type), static_cast<int>(searched.size()))
          << when << ", buildings of " << whose;
    }
  }
  const std::vector<Plant*> plants = searchedPlants();
  EXPECT_EQ(Plant::getAllPlants(), plants) << when;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 3; ++y) {
      auto there = std::find_if(plants.begin(), plants.end(), [&](const Plant* p) {
        return p->gameObject().position().x == static_cast<float>(x) &&
               p->gameObject().position().y == static_cast<float>(y);
      });
      EXPECT_EQ(Plant::findPlantWithPosition(x, y), there == plants.end() ? nullptr : *there)
          << when << ", plant at " << x << "," << y;
    }
}

// Team 1 holds two provinces of two cells at the bottom (a farm in one, a wooden wall in the
// other), team 2 one of three beside them and two at the top, team 3 one at the top left; a bush
// stands on free land between them.
const std::string kFloor = ".........\n.........\n.........\n";
const std::string kArea = "33.22.22.\n.........\n11.11.222\n";
const std::string kObjects = "C..C..C..\n..b......\nCf.Cw.C..\n";

TEST_F(BoardLists, FollowTheCapitalsTheirLandTheirBuildingsAndThePlantsAsTheBoardChanges) {
  load(levelText(kFloor, kArea, kObjects));
  Ref<GameObject> pieces = engine.findByKind("IngameObjectsParent");
  ASSERT_TRUE(pieces);
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"the board as loaded", [] {}},
      {"a farm built", [] { Building::newBuilding(BuildingType::Farm, 1, 4, 0, capitalAt(3, 0), false, true); }},
      {"an enemy capital taken", [] { Unit::clearFieldForUnit(6, 0, 1, capitalAt(0, 0), 4); }},
      {"the rest of its province given a new one", [&] { settle(); }},
      {"two provinces joined",
       [&] {
         Unit::clearFieldForUnit(2, 0, 1, capitalAt(0, 0), 1);
         settle();
       }},
      {"a cell taken by a team whose land does not reach it", [] { Unit::clearFieldForUnit(4, 2, 3, nullptr, 4); }},
      {"the re-partition after it", [&] { settle(); }},
      {"a province cut to one cell",
       [&] {
         Unit::clearFieldForUnit(7, 0, 1, capitalAt(0, 0), 4);
         settle();
       }},
      {"a bush grown", [] { Plant::newPlant(5, 1, 0, nullptr, PlantType::Bush); }},
      {"a bush cut", [] { Plant::findPlantWithPosition(2, 1)->killPlant(); }},
      {"a farm taken", [] { Unit::clearFieldForUnit(4, 0, 2, nullptr, 4); }},
      {"the pieces hidden", [&] { pieces->setActive(false); }},
      {"the pieces shown again", [&] { pieces->setActive(true); }},
      {"the level unloaded", [&] { unloadLevel(); }},
  };
  for (const auto& step : steps) {
    step.change();
    expectListsAsSearched(step.what);
  }
  load(levelText(".....\n", "11.22\n", "C..C.\n"));
  expectListsAsSearched("the next level");
}

}  // namespace
}  // namespace ml::test
