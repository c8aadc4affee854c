#include <functional>

#include "support/board_fixture.h"

namespace ml::test {
namespace {

using CapitalRegistry = BoardFixture;

// The capitals of a team as a search of all the engine's objects finds them.
std::vector<City*> searchedCapitals(int team) {
  std::vector<City*> out;
  for (GameObject* o : Engine::current().findAllByKind("City"))
    if (City* c = o->get<City>(); c && c->team == team) out.push_back(c);
  return out;
}

// The kept list of capitals against that search, for every team of the board.
void expectCapitalsAsSearched(const std::string& when) {
  for (int team = 1; team <= 3; ++team) {
    const std::vector<City*> searched = searchedCapitals(team);
    EXPECT_EQ(City::getCitiesByTeam(team), searched) << when << ", team " << team;
    EXPECT_EQ(City::teamHasCapital(team), !searched.empty()) << when << ", team " << team;
    std::vector<City*> visited;
    City::forEachOfTeam(team, [&](City* c) { visited.push_back(c); });
    EXPECT_EQ(visited, searched) << when << ", team " << team;
  }
}

// Team 1 holds two provinces of two cells at the bottom, team 2 one of three beside them and two
// at the top, team 3 one at the top left.
const std::string kFloor = ".........\n.........\n.........\n";
const std::string kArea = "33.22.22.\n.........\n11.11.222\n";
const std::string kObjects = "C..C..C..\n.........\nC..C..C..\n";

TEST_F(CapitalRegistry, FollowsTheCapitalsAsTheBoardChanges) {
  load(levelText(kFloor, kArea, kObjects));
  Ref<GameObject> pieces = engine.findByKind("IngameObjectsParent");
  ASSERT_TRUE(pieces);
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"the board as loaded", [] {}},
      {"an enemy capital taken", [] { Unit::clearFieldForUnit(6, 0, 1, capitalAt(0, 0), 4); }},
      {"the rest of its province given a new one", [&] { settle(); }},
      {"two provinces joined",
       [&] {
         Unit::clearFieldForUnit(2, 0, 1, capitalAt(0, 0), 1);
         settle();
       }},
      {"a province cut to one cell",
       [&] {
         Unit::clearFieldForUnit(7, 0, 1, capitalAt(0, 0), 4);
         settle();
       }},
      {"the pieces hidden", [&] { pieces->setActive(false); }},
      {"the pieces shown again", [&] { pieces->setActive(true); }},
      {"the level unloaded", [&] { unloadLevel(); }},
  };
  for (const auto& step : steps) {
    step.change();
    expectCapitalsAsSearched(step.what);
  }
  load(levelText(".....\n", "11.22\n", "C..C.\n"));
  expectCapitalsAsSearched("the next level");
}

}  // namespace
}  // namespace ml::test
