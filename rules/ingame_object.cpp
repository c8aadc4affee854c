#include "rules/ingame_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/defence_display.h"
#include "rules/game_board.h"
#include "rules/unit.h"

namespace ml {

namespace {
void resetRegistry() {
  IngameObject::allPieces.clear();
  DefenceDisplay::forgetAll();
}
const SceneStateReset resetPieces{resetRegistry};

}  // namespace

int IngameObject::cellX() const { return static_cast<int>(gameObject().position().x); }
int IngameObject::cellY() const { return static_cast<int>(gameObject().position().y); }

void IngameObject::noteChange() const {
  Area::noteChangeAt(cellX(), cellY());
  const Cell standing = gameObject().standingCell();
  if (standing.x != cellX() || standing.y != cellY()) Area::noteChangeAt(standing.x, standing.y);
}

void IngameObject::updateIngameObject(int x, int y, int tileId, int brushId, int myTeam, City* myCity, bool drawNewTile,
                                      bool spareKnights) {
  killOtherIngameObjectsAtPosition(spareKnights);
  team = myTeam;
  city = myCity;
  GameBoard* board = GameBoard::gameboard.get();
  TilemapLayer* objects = board ? board->tilemapObjects.get() : nullptr;
  if (drawNewTile && objects) objects->setTile(x, y, tileId, brushId);
  if (city && board && !board->configureGame && !incomeAdded) {
    incomeAdded = true;
    city->addIncome(income);
  }
  if (objects) objects->refresh();
  allPieces.emplace_back(this);
  registered_ = true;
  noteChange();
}

void IngameObject::updateIngameObject(int myTeam, City* myCity) {
  team = myTeam;
  city = myCity;
  if (City* c = city.get()) {
    incomeAdded = true;
    c->addIncome(income);
  }
  allPieces.emplace_back(this);
  registered_ = true;
  noteChange();
}

void IngameObject::killOtherIngameObjectsAtPosition(bool spareKnights) {
  for (IngameObject* other : getIngameObjectsAtPosition(cellX(), cellY()))
    if (other != this && !(spareKnights && other->isKind(kinds::Unit))) other->killIngameObject(false);
}

void IngameObject::removeFromPool() {
  if (!registered_) return;
  registered_ = false;
  noteChange();
  auto it =
      std::find_if(allPieces.begin(), allPieces.end(), [&](const Ref<IngameObject>& r) { return r.get() == this; });
  if (it != allPieces.end()) allPieces.erase(it);
}

void IngameObject::killIngameObject(bool destroyTile) {
  if (Unit* unit = gameObject().get<Unit>()) {
    unit->killUnit();  // a knight goes at the end of the frame
  } else {
    if (destroyTile)
      if (GameBoard* board = GameBoard::gameboard.get(); board && board->tilemapObjects) {
        board->tilemapObjects->erase(cellX(), cellY());
        board->tilemapObjects->refresh();
      }
    removeFromPool();
    gameObject().engine().destroy(gameObject());
    return;
  }
  removeFromPool();
}

// Retirement handling: runs when the piece's object goes away.
void IngameObject::destroyed() {
  Engine& engine = gameObject().engine();
  GameBoard* board = GameBoard::gameboard.get();
  if (engine.quitting() || engine.unloadingScene() || !board || board->quitting || board->gameOver) return;
  if (!board->crawlArea && incomeAdded)
    if (City* c = city.get()) c->addIncome(-income);
  removeFromPool();
}

void IngameObject::destroyAllPieces() {
  auto copy = allPieces;
  for (auto& ref : copy)
    if (IngameObject* piece = ref.get()) piece->killIngameObject(true);
}

// The cell queries use the engine's index of the objects standing on each cell (position
// truncated), in creation order: a knight sliding between two cells stands on one of them.
std::vector<IngameObject*> IngameObject::getIngameObjectsAtPosition(int x, int y) {
  std::vector<IngameObject*> out;
  for (GameObject* o : Engine::current().physics().standingOn(x, y))
    if (auto* piece = o->get<IngameObject>()) out.push_back(piece);
  return out;
}

IngameObject* IngameObject::getIngameObjectAtPosition(int x, int y) {
  for (GameObject* o : Engine::current().physics().standingOn(x, y))
    if (auto* piece = o->get<IngameObject>()) return piece;
  return nullptr;
}

std::vector<IngameObject*> IngameObject::getIngameObjectsByName(const std::string& name) {
  std::vector<IngameObject*> out;
  for (auto& ref : allPieces)
    if (IngameObject* piece = ref.get(); piece && piece->gameObject().name() == name) out.push_back(piece);
  return out;
}

IngameObject* IngameObject::getIngameObjectsByPositionAndTag(float x, float y, Kind kind) {
  // Only the cell the position lies in can hold it; its objects come in creation order, the order
  // in which pieces are registered.
  for (GameObject* o : Engine::current().physics().standingOn(static_cast<int>(x), static_cast<int>(y))) {
    if (o->kind() != kind) continue;  // (the kind is at hand; the part is looked for)
    IngameObject* piece = o->get<IngameObject>();
    if (!piece || !piece->registered_) continue;
    const Vec3 p = o->position();
    if (p.x == x && p.y == y) return piece;
  }
  return nullptr;
}

}  // namespace ml
