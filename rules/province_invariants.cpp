#include "rules/province_invariants.h"

#include <algorithm>

#include "engine/engine.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/unit.h"

namespace ml {

std::vector<std::string> provinceProblems(bool checkIncome) {
  std::vector<std::string> problems;
  // The land on a dense grid: this runs after every frame of long seeded games.
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  for (const Area* a : Area::land()) {
    if (maxX < minX) minX = maxX = a->cellX(), minY = maxY = a->cellY();
    minX = std::min(minX, a->cellX()), maxX = std::max(maxX, a->cellX());
    minY = std::min(minY, a->cellY()), maxY = std::max(maxY, a->cellY());
  }
  const long long w = static_cast<long long>(maxX) - minX + 1, h = static_cast<long long>(maxY) - minY + 1;
  if (w * h > (1LL << 24)) return {"the land spans " + std::to_string(w) + " x " + std::to_string(h) + " cells"};
  std::vector<Area*> grid(static_cast<size_t>(std::max(0LL, w * h)), nullptr);
  std::vector<char> seen(grid.size(), 0);
  auto at = [&](int x, int y) -> Area* {
    if (x < minX || x > maxX || y < minY || y > maxY) return nullptr;
    return grid[static_cast<size_t>((x - minX) * h + (y - minY))];
  };
  for (Area* a : Area::land()) {
    Area*& slot = grid[static_cast<size_t>((a->cellX() - minX) * h + (a->cellY() - minY))];
    if (slot) problems.push_back("two land cells at one cell");
    slot = a;
  }
  auto where = [](int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
  for (Area* start : grid) {
    if (!start) continue;
    const size_t startIndex = static_cast<size_t>((start->cellX() - minX) * h + (start->cellY() - minY));
    if (seen[startIndex]) continue;
    const std::pair<int, int> cell{start->cellX(), start->cellY()};
    std::vector<Area*> component;
    std::vector<Area*> stack{start};
    seen[startIndex] = 1;
    while (!stack.empty()) {
      Area* c = stack.back();
      stack.pop_back();
      component.push_back(c);
      for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        Area* n = at(c->cellX() + d.first, c->cellY() + d.second);
        if (!n || n->team != start->team) continue;
        const size_t ni = static_cast<size_t>((n->cellX() - minX) * h + (n->cellY() - minY));
        if (seen[ni]) continue;
        seen[ni] = 1;
        stack.push_back(n);
      }
    }
    std::vector<City*> capitals;
    for (Area* a : component)
      if (City* c = City::getCityByPosition(a->cellX(), a->cellY()); c && c->team == a->team) capitals.push_back(c);
    const std::string at = "the land of team " + std::to_string(start->team) + " at " + where(cell.first, cell.second);
    if (component.size() == 1) {
      if (!capitals.empty()) problems.push_back(at + " is a lone cell with a capital");
      for (IngameObject* p : IngameObject::getIngameObjectsAtPosition(cell.first, cell.second))
        if (p->team != 0 && !p->isKind(kinds::City))
          problems.push_back(at + " is a lone cell with a " + p->kind().name() + " of a team");
      continue;
    }
    // A province none of whose cells may carry a capital has none: it counts as lone cells.
    const bool unbuildable = std::all_of(component.begin(), component.end(), [](const Area* a) {
      const GameBoard* board = GameBoard::gameboard.get();
      return board && board->tilemapFloor && board->tilemapFloor->param(a->cellX(), a->cellY(), "notBuildable");
    });
    if (capitals.empty() && unbuildable) continue;
    if (capitals.size() != 1) {
      problems.push_back(at + " (" + std::to_string(component.size()) + " cells) has " +
                         std::to_string(capitals.size()) + " capitals");
      continue;
    }
    City* capital = capitals.front();
    const GameBoard* board = GameBoard::gameboard.get();
    if (board && !board->gameOver &&
        std::find(board->teams.begin(), board->teams.end(), start->team) == board->teams.end())
      problems.push_back(at + " is a province of a team that is not in play");
    // One coin per cell, plus every piece charged to the province.
    int income = static_cast<int>(component.size());
    for (auto& ref : IngameObject::allPieces)
      if (const IngameObject* p = ref.get(); p && p->city.get() == capital && p->incomeAdded) income += p->income;
    for (Area* a : component) {
      if (a->city.get() != capital)
        problems.push_back("a cell at " + where(a->cellX(), a->cellY()) + " belongs to another capital");
      if (IngameObject* p = IngameObject::getIngameObjectAtPosition(a->cellX(), a->cellY())) {
        // (A capital's own province is read by no rule; a capital placed where a knight was just
        // removed is not the first piece of its cell during that re-partitioning.)
        // (Plants are charged to the province of their making until the next re-partitioning.)
        if (p->city.get() != capital && !p->isKind(kinds::City) && !p->isKind(kinds::Plant))
          problems.push_back("the " + p->kind().name() + " at " + where(a->cellX(), a->cellY()) +
                             " belongs to another capital");
      }
    }
    if (checkIncome && capital->income != income) {
      std::string charged;
      for (auto& ref : IngameObject::allPieces)
        if (const IngameObject* p = ref.get(); p && p->city.get() == capital && p->incomeAdded)
          charged += " " + p->kind().name() + where(p->cellX(), p->cellY()) + std::to_string(p->income);
      problems.push_back(at + ": the capital's income is " + std::to_string(capital->income) + ", its " +
                         std::to_string(component.size()) + " cells and pieces make " + std::to_string(income) + " (" +
                         charged + " )");
    }
  }
  for (auto& ref : Unit::allUnits)
    if (!ref) problems.push_back("a destroyed knight is still listed");
  return problems;
}

}  // namespace ml
