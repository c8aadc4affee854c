#include "ai/province_border.h"

#include <algorithm>
#include <functional>

#include "ai/province_survey.h"
#include "rules/defence_rule.h"
#include "rules/field.h"
#include "support/board_fixture.h"

namespace ml::test {
namespace {

using ProvinceBorders = BoardFixture;

// A walk of all the land: the cells beside the province of `capital` with floor and not of its
// team, each once in the order first met, and the weakest defence the defence rule gives them.
std::vector<Cell> searchedBorder(const City& capital) {
  std::vector<Cell> out;
  for (const Area* a : Area::land())
    if (a->city.get() == &capital)
      for (const Cell side : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}}) {
        const Cell c{a->cellX() + side.x, a->cellY() + side.y};
        const Area* there = Area::getAreaWithPosition(c.x, c.y);
        if ((there && there->team == capital.team) || !Field::hasFloorAtPosition(c.x, c.y)) continue;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
      }
  return out;
}
int searchedWeakest(const City& capital) {
  int weakest = 5;
  for (const Cell c : searchedBorder(capital))
    weakest = std::min(weakest, DefenceRule::getStrengthOfField(c.x, c.y, capital.team));
  return weakest;
}

// Team 1 at the left, team 2 at the right, a strip of free land between them, water at (0, 0).
//   y=2  . . . . . .
//   y=1  . C 1 . C 2
//   y=0  ~ 1 1 . 2 2
TEST_F(ProvinceBorders, FollowTheLandTheFloorAndThePiecesAsTheyChange) {
  load(levelText("......\n......\n~.....\n", "......\n.11.22\n.11.22\n", "......\n.C..C.\n......\n"));
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"the board as loaded", [] {}},
      {"a knight of team 2 on the free strip", [] { Unit::newUnit(2, 2, 3, 1, nullptr, false, true); }},
      {"a cell of the strip taken by team 1",
       [&] {
         Unit::clearFieldForUnit(3, 0, 1, capitalAt(1, 1), 1);
         settle();
       }},
      {"a cell beside team 1 made water", [&] { board->tilemapFloor->setTile(0, 1, -1, 2); }},
      {"team 1 cut off from the strip",
       [&] {
         Unit::clearFieldForUnit(3, 0, 2, capitalAt(4, 1), 4);
         settle();
       }},
  };
  for (const auto& step : steps) {
    step.change();
    for (const Cell at : {Cell{1, 1}, Cell{4, 1}}) {
      const City* capital = capitalAt(at.x, at.y);
      ASSERT_NE(capital, nullptr) << step.what;
      EXPECT_EQ(ProvinceBorder::of(*capital), searchedBorder(*capital)) << step.what << ", team " << capital->team;
      EXPECT_EQ(ProvinceSurvey::weakestDefenceNearby(*capital), searchedWeakest(*capital))
          << step.what << ", team " << capital->team;
    }
  }
}

}  // namespace
}  // namespace ml::test
