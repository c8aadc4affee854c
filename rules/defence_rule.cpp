#include "rules/defence_rule.h"

#include <algorithm>

#include "engine/tilemap_layer.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/field.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"

namespace ml {

namespace {
int landTeamAt(int x, int y) {
  const Area* area = Area::getAreaWithPosition(x, y);
  return area ? area->team : 0;
}
bool isBuilding(const IngameObject& piece, BuildingType type) {
  const Building* b = piece.gameObject().get<Building>();
  return piece.isKind(kinds::Building) && b && b->type == type;
}
constexpr int kNeighbourDx[4] = {1, -1, 0, 0};
constexpr int kNeighbourDy[4] = {0, 0, 1, -1};
}  // namespace

bool DefenceRule::isFieldMoveable(int x, int y, int s, int team, bool checkNeighbour, int areaTeam, bool canMergeUnit,
                                  bool canMergeWall) {
  const IngameObject* p = IngameObject::getIngameObjectAtPosition(x, y);
  if (!p) return true;
  if (canMergeUnit && p->isKind(kinds::Unit) && p->team == team && p->strength + s < 5) return true;
  if (canMergeWall && isBuilding(*p, BuildingType::Wall1) && p->team == team && p->strength < s) return true;
  if (!checkNeighbour) {
    if (isBuilding(*p, BuildingType::Farm) && p->team == team) return false;
    if (p->strength >= s) return false;
    return p->team != team;
  }
  if (p->protectNeighbourField && p->strength >= s) return !(areaTeam == p->team && p->team != team);
  return true;
}

bool DefenceRule::isMoveableWithNeighbour(int x, int y, int s, int team, bool canMergeUnit, bool canMergeWall) {
  const int areaTeam = landTeamAt(x, y);
  if (!isFieldMoveable(x, y, s, team, false, areaTeam, canMergeUnit, canMergeWall)) return false;
  for (int i = 0; i < 4; ++i)
    if (!isFieldMoveable(x + kNeighbourDx[i], y + kNeighbourDy[i], s, team, true, areaTeam, false, false)) return false;
  return true;
}

int DefenceRule::pieceDefence(int x, int y, int team, bool checkNeighbour, int areaTeam) {
  const IngameObject* p = IngameObject::getIngameObjectAtPosition(x, y);
  if (!p) return 0;
  if (checkNeighbour) return p->protectNeighbourField && p->team != team && areaTeam == p->team ? p->strength : 0;
  return p->team == team ? 0 : p->strength;
}

int DefenceRule::strengthToMoveWithNeighbours(int x, int y, int team, int bound) {
  const int areaTeam = landTeamAt(x, y);
  int defence = std::max(0, pieceDefence(x, y, team, false, areaTeam));
  for (int i = 0; i < 4 && defence < bound; ++i)
    defence = std::max(defence, pieceDefence(x + kNeighbourDx[i], y + kNeighbourDy[i], team, true, areaTeam));
  return defence;
}

bool DefenceRule::isMoveable(int x, int y, int team, int strength, bool respectNeighbour, bool canMergeUnit,
                             bool canMergeWall, bool buildBuilding) {
  const GameBoard* board = GameBoard::gameboard.get();
  const TilemapLayer* floor = board ? board->tilemapFloor.get() : nullptr;
  if (!floor) return false;
  const TileInfo* tile = floor->tileInfo(x, y);
  if (!tile || tile->collision != TileCollision::None) return false;
  if (buildBuilding && tile->param("notBuildable")) return false;
  if (strength == 4) strength = 5;  // the strongest knight beats every defence up to 4
  if (respectNeighbour) return isMoveableWithNeighbour(x, y, strength, team, canMergeUnit, canMergeWall);
  return isFieldMoveable(x, y, strength, team, false, 0, canMergeUnit, canMergeWall);
}

int DefenceRule::getStrengthOfField(int x, int y, int team) {
  if (!Field::hasFloorAtPosition(x, y)) return 5;
  if (landTeamAt(x, y) == team) return 5;
  return strengthToMoveWithNeighbours(x, y, team);
}

}  // namespace ml
