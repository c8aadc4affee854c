#include "ai/strategy_map_field.h"

#include <algorithm>

#include "ai/computer_player.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"

namespace ml {

namespace {
// The highest level the computer may form by merging while it plays.
int mergeLimitWhileComputerPlays() {
  const ComputerPlayer* computer = ComputerPlayer::computerPlayer.get();
  return computer ? computer->maxUnitStrengthForAI : 4;
}
}  // namespace

void StrategyMapField::reset(int worldX, int worldY) {
  x = worldX, y = worldY;
  team = fieldStrength = unitStrength = 0;
  moveable = buildable = false;
  occupant.reset();
  city.reset();
  sumPoints = sumPointsForUnit = plantSurroundCounter = 0;
  hasPlant = isFront = is2ndFront = false;
  dangerLevel = 0;
  wall2ndFrontMinStrength = -1;
  buildingType.reset();
  dangerDirection = direction::left;
  distance = distanceCalc = skippableIterator = skippableIteratorCalc = 0;
  onlySkippable = onlySkippableCalc = false;
  prevPosition = prevPositionCalc = nullptr;
  foundBySearch = 0;
  hasLand = false;
}

bool StrategyMapField::holdsPlant() const {
  const IngameObject* piece = occupant.get();
  return piece && piece->isKind(kinds::Plant);
}

bool StrategyMapField::isMoveable(int knightTeam, int knightStrength) const {
  if (!moveable) return false;
  if (knightStrength == 4) knightStrength = 5;  // the strongest knight beats a defence of 4
  if (team == 0) return fieldStrength < knightStrength;
  if (team == knightTeam) {
    // A knight can share its cell with the gravestone of the knight it beat, which is then the
    // cell's last piece: the knight is judged first, so that a merge keeps its limit.
    if (unitStrength > 0) {
      const GameBoard* board = GameBoard::gameboard.get();
      if (board && board->computer) return knightStrength + unitStrength <= mergeLimitWhileComputerPlays();
      return knightStrength + unitStrength < 5;
    }
    return !occupant || holdsPlant();
  }
  return fieldStrength < knightStrength;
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

void StrategyMapField::setDistance(int distanceNew, StrategyMapField* prevPositionNew, bool onlySkippableNew) {
  distanceCalc = distanceNew;
  prevPositionCalc = prevPositionNew;
  onlySkippableCalc = onlySkippableNew;
  skippableIteratorCalc = onlySkippableNew && prevPositionNew ? prevPositionNew->skippableIteratorCalc + 1 : 0;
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

bool StrategyMapField::sortByUnitPoints(const StrategyMapField* a, const StrategyMapField* b) {
  if (a->sumPointsForUnit != b->sumPointsForUnit) return a->sumPointsForUnit > b->sumPointsForUnit;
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
  // and web builds decide alike.
  std::stable_sort(list.begin(), list.end(), order);
}

}  // namespace ml
