#include "ai/strategy_map_field.h"

#include <algorithm>

#include "ai/computer_player.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"

namespace ml {

bool StrategyMapField::holdsPlant() const {
  const IngameObject* piece = occupant.get();
  return piece && piece->isKind(kinds::Plant);
}

int StrategyMapField::mergeLimit() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board || !board->computer) return 4;
  const ComputerPlayer* computer = ComputerPlayer::computerPlayer.get();
  return computer ? computer->maxUnitStrengthForAI : 4;
}

bool StrategyMapField::isBuildable(int knightTeam) const {
  if (!moveable || !buildable) return false;
  if (team == 0) return true;
  if (team == knightTeam)
    return unitStrength == 0 && (!occupant || holdsPlant());  // (a knight beside a gravestone is no free cell)
  return false;
}

bool StrategyMapField::isBuildableWall2(int knightTeam) const {
  if (isBuildable(knightTeam)) return true;
  if (!moveable || !buildable || team != knightTeam) return false;
  const IngameObject* piece = occupant.get();
  const Building* building = piece && piece->isKind(kinds::Building) ? piece->gameObject().get<Building>() : nullptr;
  return building && building->type == BuildingType::Wall1;
}

bool StrategyMapField::isInList(const std::vector<StrategyMapField*>& list) const {
  return isInListByPosition(list, x, y);
}

bool StrategyMapField::isInListByPosition(const std::vector<StrategyMapField*>& list, int x, int y) {
  return std::any_of(list.begin(), list.end(), [&](const StrategyMapField* f) { return f->x == x && f->y == y; });
}

bool StrategyMapField::sortByPoints(const StrategyMapField* a, const StrategyMapField* b) {
  if (a->sumPoints != b->sumPoints) return a->sumPoints > b->sumPoints;
  return a->distance < b->distance;
}

bool StrategyMapField::sortByMergeStrengthMax(const StrategyMapField* a, const StrategyMapField* b) {
  return a->unitStrength > b->unitStrength;
}

bool StrategyMapField::sortByDistanceCalcMin(const StrategyMapField* a, const StrategyMapField* b) {
  return a->distanceCalc < b->distanceCalc;
}

void sortFields(std::vector<StrategyMapField*>& list, bool (*order)(const StrategyMapField*, const StrategyMapField*)) {
  // Stable: cells that compare equal keep their order on every standard library, so that native
  // and web builds decide alike. A stable order is one order, however it is reached: short runs
  // are sorted by insertion, then merged through a buffer kept between sorts (the computer sorts
  // a list for every knight it decides).
  using Cell = StrategyMapField*;
  const size_t n = list.size();
  constexpr size_t kRun = 16;
  Cell* const cells = list.data();
  for (size_t start = 0; start < n; start += kRun) {
    const size_t end = std::min(n, start + kRun);
    for (size_t i = start + 1; i < end; ++i) {
      Cell c = cells[i];
      size_t j = i;
      for (; j > start && order(c, cells[j - 1]); --j) cells[j] = cells[j - 1];
      cells[j] = c;
    }
  }
  if (n <= kRun) return;
  static std::vector<Cell> buffer;
  buffer.resize(n);
  Cell* from = cells;
  Cell* to = buffer.data();
  for (size_t width = kRun; width < n; width *= 2) {
    for (size_t left = 0; left < n; left += 2 * width) {
      const size_t mid = std::min(n, left + width), right = std::min(n, left + 2 * width);
      size_t i = left, j = mid, k = left;
      while (i < mid && j < right) to[k++] = order(from[j], from[i]) ? from[j++] : from[i++];
      while (i < mid) to[k++] = from[i++];
      while (j < right) to[k++] = from[j++];
    }
    std::swap(from, to);
  }
  if (from != cells) std::copy(from, from + n, cells);
}

}  // namespace ml
