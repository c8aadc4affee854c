#include "rules/unit.h"

#include <algorithm>

#include "engine/engine.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/defence_display.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/moveable_field.h"
#include "rules/plant.h"
#include "rules/tutorial.h"

namespace ml {

namespace {
const SceneStateReset resetKnights{[] {
  Unit::allUnits.clear();
  Unit::lastUnitCreated.reset();
}};

void removeFromAllUnits(const Unit* unit) {
  auto it = std::find_if(Unit::allUnits.begin(), Unit::allUnits.end(), [&](auto& r) { return r.get() == unit; });
  if (it != Unit::allUnits.end()) Unit::allUnits.erase(it);
}

IngameObject& pieceOf(const Unit& unit) { return *unit.gameObject().get<IngameObject>(); }
}  // namespace

// A knight's cell is the one it stands on: while it slides, the cell it left.
int Unit::cellX() const { return gameObject().standingCell().x; }
int Unit::cellY() const { return gameObject().standingCell().y; }
int Unit::getCost() const { return pieceOf(*this).cost; }
int Unit::getMaintenance() const { return -pieceOf(*this).income; }

Unit* Unit::newUnit(int strength, int team, int x, int y, City* city, bool payForIt, bool moved) {
  GameBoard* board = GameBoard::gameboard.get();
  const GameBoard::TeamObject* teamObject = board ? board->teamObject(team) : nullptr;
  if (!teamObject) return nullptr;
  const GameObject* templ = strength == 1   ? teamObject->unit1.get()
                            : strength == 2 ? teamObject->unit2.get()
                            : strength == 3 ? teamObject->unit3.get()
                                            : teamObject->unit4.get();
  if (!templ) return nullptr;
  Engine& engine = Engine::current();
  GameObject* parent = engine.findByKind("IngameObjectsParent");
  GameObject& made = engine.instantiate(*templ, {static_cast<float>(x), static_cast<float>(y), 0}, parent);
  made.setPosition({static_cast<float>(x), static_cast<float>(y), parent ? parent->position().z : 0});
  Unit* unit = made.get<Unit>();
  IngameObject& piece = pieceOf(*unit);
  unit->setMoved(moved);
  allUnits.emplace_back(unit);
  board->lastMovedUnit = unit;
  if (city) {
    piece.city = city;
    if (payForIt) {
      if (team >= 1 && team <= 6) ++board->purchases[static_cast<size_t>(team)].knights;
      city->addMoney(-piece.cost);
      if (!board->computer) {
        City::showIncomeInfo(city->cellX(), city->cellY(), -piece.cost, "money");
        board->playSound(board->audioBuild);
      }
    }
  }
  piece.updateIngameObject(team, city);
  if (board->tilemapObjects) board->tilemapObjects->refresh();
  return unit;
}

Routine Unit::showAnimation(const GameObject* effect, int x, int y) {
  if (!effect) co_return;
  Engine& engine = Engine::current();
  GameObject& made =
      engine.instantiate(*effect, {static_cast<float>(x), static_cast<float>(y), 0}, engine.findByName("InfoLayer"));
  Ref<GameObject> shown(&made);
  while (shown) co_await waitSeconds(0.001f);
}

Routine Unit::newUnitWithAnimation(int strength, int team, int x, int y, City* city, bool payForIt, bool moved,
                                   bool enforceLevelUpAnimation) {
  const GameBoard* board = GameBoard::gameboard.get();
  const bool levelUp = getUnitByPosition(x, y) || enforceLevelUpAnimation;
  const GameObject* effect = board ? (levelUp ? board->levelUpAnimation.get() : board->createAnimation.get()) : nullptr;
  lastUnitCreated = newUnit(strength, team, x, y, city, payForIt, moved);
  co_await showAnimation(effect, x, y);
}

std::vector<Unit*> Unit::getUnitsByTeam(int team) {
  std::vector<Unit*> out;
  for (auto& ref : allUnits)
    if (Unit* u = ref.get(); u && (team == 0 || u->team == team)) out.push_back(u);
  return out;
}

bool Unit::belongsTo(const City* city) const { return pieceOf(*this).city.refersTo(city); }

std::vector<Unit*> Unit::getUnitsByCity(const City* city) {
  std::vector<Unit*> out;
  forEachOfCity(city, [&](Unit* u) { out.push_back(u); });
  return out;
}

Unit* Unit::getUnitByPosition(int x, int y) {
  for (auto& ref : allUnits)
    if (Unit* u = ref.get(); u && u->cellX() == x && u->cellY() == y) return u;
  return nullptr;
}

std::vector<Unit*> Unit::getUnitsByPosition(int x, int y) {
  std::vector<Unit*> out;
  for (auto& ref : allUnits)
    if (Unit* u = ref.get(); u && u->cellX() == x && u->cellY() == y) out.push_back(u);
  return out;
}

Unit* Unit::getUnitByFocus() {
  for (auto& ref : allUnits)
    if (Unit* u = ref.get(); u && u->focus) return u;
  return nullptr;
}

Unit* Unit::getUnitByStrength(int strength, int team) {
  const GameBoard* board = GameBoard::gameboard.get();
  const GameBoard::TeamObject* teamObject = board ? board->teamObject(team) : nullptr;
  if (!teamObject) return nullptr;
  const Ref<GameObject>* slots[] = {&teamObject->unit1, &teamObject->unit2, &teamObject->unit3, &teamObject->unit4};
  if (strength < 1 || strength > 4) return nullptr;
  const GameObject* templ = slots[strength - 1]->get();
  return templ ? templ->get<Unit>() : nullptr;
}

void Unit::setAllMoved(bool update, int team) {
  for (auto& ref : allUnits)  // marking a knight leaves the registry as it is
    if (Unit* u = ref.get(); u && (team == 0 || u->team == team)) u->setMoved(update);
}

void Unit::removeFocusOnUnit() {
  if (Unit* u = getUnitByFocus()) u->setFocus(false);
}

void Unit::killAllUnitsInCity(const City* city) {
  for (Unit* u : getUnitsByCity(city)) u->killUnit();
}

void Unit::clearFieldForUnit(int x, int y, int team, City* city, int attackedByStrength) {
  GameBoard* board = GameBoard::gameboard.get();
  Area* area = Area::getAreaWithPosition(x, y);
  if (area && area->city && area->team != team)
    area->city->underAttackByStrength = std::max(area->city->underAttackByStrength, attackedByStrength);
  if (!area || area->team != team) Area::create(x, y, team, city);
  if (Unit* defender = getUnitByPosition(x, y); defender && defender->team != team)
    pieceOf(*defender).killIngameObject(false);
  if (Plant* plant = Plant::findPlantWithPosition(x, y)) plant->killPlant();
  if (City* capital = City::getCityByPosition(x, y); capital && capital->team != team) {
    const bool hadLand = Area::hasMoreAreasThan(capital, 0);
    // Taking a capital's cell destroys it, also when it is not the first piece found there (a
    // knight removed for it in this frame still stands on the cell until the frame ends).
    capital->destroyCity();
    // The province had more cells than the one just taken: what is left is re-partitioned.
    if (hadLand && board) board->crawlArea = true;
  }
  if (IngameObject* piece = IngameObject::getIngameObjectAtPosition(x, y); piece && !piece->isKind(kinds::Unit))
    piece->killIngameObject(true);
}

bool Unit::checkForMerge(Unit* newUnit) {
  logLine("checkForMerge");
  if (!newUnit)
    if (GameBoard* board = GameBoard::gameboard.get()) newUnit = board->lastMovedUnit.get();
  if (!newUnit) return false;
  const auto here = getUnitsByPosition(newUnit->cellX(), newUnit->cellY());
  Unit* other = nullptr;
  for (Unit* u : here)
    if (u != newUnit) other = u;
  if (here.size() < 2 || !other || other->team != newUnit->team) return false;
  const int addStrength = pieceOf(*other).strength;
  const bool otherMoved = other->moved;
  other->noGravestone = true;
  removeFromAllUnits(other);
  pieceOf(*other).killIngameObject(true);
  newUnit->mergeUnits(addStrength, otherMoved);
  return true;
}

void Unit::mergeUnits(int addStrength, bool mergeMoved) {
  const int x = cellX(), y = cellY();
  City* city = pieceOf(*this).city.get();
  const int myTeam = team, myStrength = strength;
  noGravestone = true;
  removeFromAllUnits(this);
  pieceOf(*this).killIngameObject(true);
  newUnit(addStrength + myStrength, myTeam, x, y, city, false, mergeMoved);
  if (myTeam == 1) Tutorial::trigger(Tutorial::Trigger::MergeUnit);
}

void Unit::updateUnitsList() {
  logLine("UpdateUnitsList");
  allUnits.clear();
  for (GameObject* o : Engine::current().findAllByKind("Unit"))
    if (Unit* u = o->get<Unit>()) allUnits.emplace_back(u);
}

void Unit::setMoved(bool update) {
  moved = update;
  gameObject().setFlag("unitMoveable", !moved);
}

void Unit::setFocus(bool update) {
  focus = update;
  MoveableField::eraseAllMoveableFields();
  City::setCurrentCity(pieceOf(*this).city.get());
}

void Unit::clickOnUnit() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->moveUnit || board->computer) return;
  (void)IngameObject::getIngameObjectsAtPosition(cellX(), cellY());
  if (Unit* focused = getUnitByFocus(); focused && focused != this) focused->setFocus(false);
  if (moved) return;
  if (ButtonControl* controls = ButtonControl::buttonControl.get()) controls->showMainButtons(true);
  if (focus) {
    setFocus(false);
    return;
  }
  setFocus(true);
  if (GameBoard* b = GameBoard::gameboard.get()) b->playUiSound(b->audioSelect);
  // The tap hit the knight, so the cell under the pointer is the knight's own.
  MoveableField::setMoveableFields(cellX(), cellY(), team, strength);
  DefenceDisplay::showFor(pieceOf(*this), true);
}

bool Unit::attemptMove(int xDir, int yDir, int targetX, int targetY, int moveTeam, std::function<void()> doAfter) {
  if (GameBoard* board = GameBoard::gameboard.get()) board->lastMovedUnit = this;
  GameObject* hit = nullptr;
  if (!move(xDir, yDir, &hit, std::move(doAfter))) return false;
  logLine("SmoothMovement End");
  setFocus(false);
  clearFieldForUnit(targetX, targetY, moveTeam, pieceOf(*this).city.get(), strength);
  return true;
}

void Unit::killUnit() {
  removeFromAllUnits(this);
  if (const GameBoard* board = GameBoard::gameboard.get(); board && board->configureGame) {
    // While a level is built or a snapshot restored, a knight simply goes: nothing of its
    // removal happens, and it must not stand on a cell that the new board fills.
    removedWhileConfiguring_ = true;
    gameObject().engine().destroy(gameObject());
    return;
  }
  gameObject().engine().destroyAtEndOfFrame(gameObject());
}

// Removal handling, at the end of the frame in which the knight was removed.
void Unit::destroyed() {
  removeFromAllUnits(this);
  Engine& engine = gameObject().engine();
  GameBoard* board = GameBoard::gameboard.get();
  if (quitting || removedWhileConfiguring_ || engine.quitting() || engine.unloadingScene() || !board ||
      board->quitting || board->gameOver || board->configureGame)
    return;
  // The gravestone spares a knight that took the cell (a knight bought onto it, as one that
  // walked in shares the cell with it once it arrives).
  if (!noGravestone) {
    Plant::newPlant(cellX(), cellY(), team, pieceOf(*this).city.get(), PlantType::Gravestone, true);
    if (team >= 1 && team <= 6) ++board->knightsLost[static_cast<size_t>(team)];
  }
  if (!allUnits.empty()) {
    board->playSound(board->audioKill);
    if (board->currentTeam == 1 && team != 1) Tutorial::trigger(Tutorial::Trigger::KillUnit);
  }
}

}  // namespace ml
