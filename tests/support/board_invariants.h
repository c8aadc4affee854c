#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/area.h"
#include "board/city.h"
#include "board/ingame_object.h"
#include "pieces/unit.h"
#include "platform/engine.h"

namespace ml::test {

// The province invariants of the board: every 4-connected land set of one team with two or
// more cells has exactly one capital, on one of its cells; its cells and the pieces on them
// belong to that capital; and (right after a re-partitioning) the capital's income is its
// cells plus the pieces charged to it. A lone cell has no capital and no piece of a team.
// Returns the problems found, empty when the board is sound.
inline std::vector<std::string> provinceProblems(bool checkIncome) {
  std::vector<std::string> problems;
  std::map<std::pair<int, int>, Area*> land;
  for (auto& ref : Area::allAreas)
    if (Area* a = ref.get()) {
      if (land.count({a->cellX(), a->cellY()})) problems.push_back("two land cells at one cell");
      land[{a->cellX(), a->cellY()}] = a;
    }
  std::set<std::pair<int, int>> seen;
  auto where = [](int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
  for (auto& [cell, start] : land) {
    if (seen.count(cell)) continue;
    std::vector<Area*> component;
    std::vector<std::pair<int, int>> stack{cell};
    seen.insert(cell);
    while (!stack.empty()) {
      auto c = stack.back();
      stack.pop_back();
      component.push_back(land[c]);
      for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        std::pair<int, int> n{c.first + d.first, c.second + d.second};
        auto it = land.find(n);
        if (it != land.end() && it->second->team == start->team && !seen.count(n)) {
          seen.insert(n);
          stack.push_back(n);
        }
      }
    }
    std::vector<City*> capitals;
    for (Area* a : component)
      if (City* c = City::getCityByPosition(a->cellX(), a->cellY()); c && c->team == a->team) capitals.push_back(c);
    const std::string at = "the land of team " + std::to_string(start->team) + " at " + where(cell.first, cell.second);
    if (component.size() == 1) {
      if (!capitals.empty()) problems.push_back(at + " is a lone cell with a capital");
      for (IngameObject* p : IngameObject::getIngameObjectsAtPosition(cell.first, cell.second))
        if (p->team != 0 && !p->isKind("City")) problems.push_back(at + " is a lone cell with a " + p->kind() + " of a team");
      continue;
    }
    if (capitals.size() != 1) {
      problems.push_back(at + " (" + std::to_string(component.size()) + " cells) has " +
                         std::to_string(capitals.size()) + " capitals");
      continue;
    }
    City* capital = capitals.front();
    // One coin per cell, plus every piece charged to the province.
    int income = static_cast<int>(component.size());
    for (auto& ref : IngameObject::igoPool)
      if (const IngameObject* p = ref.get(); p && p->city.get() == capital && p->incomeAdded) income += p->income;
    for (Area* a : component) {
      if (a->city.get() != capital) problems.push_back("a cell at " + where(a->cellX(), a->cellY()) + " belongs to another capital");
      if (IngameObject* p = IngameObject::getIngameObjectAtPosition(a->cellX(), a->cellY())) {
        // (A capital's own province is read by no rule; a capital placed where a knight was just
        // removed is not the first piece of its cell during that re-partitioning.)
        if (p->city.get() != capital && !p->isKind("City"))
          problems.push_back("the " + p->kind() + " at " + where(a->cellX(), a->cellY()) + " belongs to another capital");
      }
    }
    if (checkIncome && capital->income != income)
      problems.push_back(at + ": the capital's income is " + std::to_string(capital->income) + ", its cells and pieces make " +
                         std::to_string(income));
  }
  for (auto& ref : Unit::allUnits)
    if (!ref) problems.push_back("a destroyed knight is still listed");
  return problems;
}

}  // namespace ml::test
