#include "rules/city.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"
#include "presentation/popup_text.h"
#include "presentation/pulse.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/buildable_field.h"
#include "rules/button_control.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/unit.h"

namespace ml {

namespace {
const SceneStateReset resetCapitals{&City::resetRegistry};
}  // namespace

void City::wake() { capitals_.add(this); }

// The land of its province reads it as none from now on.
void City::destroyed() {
  capitals_.remove(this);
  Area::noteCapitalGone(this);
}

int City::cellX() const { return static_cast<int>(gameObject().position().x); }
int City::cellY() const { return static_cast<int>(gameObject().position().y); }

City* City::newCity(int x, int y, int team, int money) {
  GameBoard* board = GameBoard::gameboard.get();
  const GameBoard::TeamObject* teamObject = board ? board->teamObject(team) : nullptr;
  if (!teamObject || !teamObject->city) return nullptr;
  Engine& engine = Engine::current();
  GameObject* parent = engine.findByKind("IngameObjectsParent");
  const float z = parent ? parent->position().z : 0;
  GameObject& made = engine.instantiate(*teamObject->city, {static_cast<float>(x), static_cast<float>(y), z}, parent);
  IngameObject* piece = made.get<IngameObject>();
  piece->updateIngameObject(x, y, teamObject->cityBrush, -1, team, nullptr, true);
  piece->killOtherIngameObjectsAtPosition();
  City* city = made.get<City>();
  city->money = money;
  return city;
}

void City::destroyCity() {
  if (IngameObject* piece = gameObject().get<IngameObject>()) piece->killIngameObject(true);
}

void City::addMoney(int add) {
  money += add;
  refreshButton();
}

void City::addIncome(int add) {
  income += add;
  Area::noteChangeAt(cellX(), cellY());
  refreshButton();
}

void City::refreshButton() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (board && board->currentCity.get() == this)
    if (ButtonControl* controls = ButtonControl::buttonControl.get()) controls->refreshButtonState(this);
}

void City::setCurrentCity(City* city) {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->computer) return;
  ButtonControl* controls = ButtonControl::buttonControl.get();
  if (controls) controls->refreshButtonState(city);
  if (city != board->currentCity.get()) {
    board->currentCity = city;
    if (controls) controls->showMainButtons(true);
    BuildableField::eraseAllBuildableFields();
    Area::setHighlightArea(city);
  }
}

std::vector<City*> City::getCitiesByTeam(int team) {
  std::vector<City*> out;
  forEachOfTeam(team, [&](City* c) { out.push_back(c); });
  return out;
}

bool City::teamHasCapital(int team) {
  return capitals_.find([&](const City& c) { return c.team == team; }) != nullptr;
}

City* City::getCityByPosition(int x, int y) {
  // The cell index lists the cell's objects in creation order, as the list of capitals is.
  for (GameObject* o : Engine::current().physics().standingOn(x, y))
    if (o->kind() == kinds::City)
      if (City* c = o->get<City>()) return c;
  return nullptr;
}

City* City::setCityRandomInProvince(const std::vector<Area*>& list, int team) {
  const GameBoard* board = GameBoard::gameboard.get();
  std::vector<Area*> buildable;
  for (Area* a : list)
    if (!(board && board->tilemapFloor && board->tilemapFloor->param(a->cellX(), a->cellY(), "notBuildable")))
      buildable.push_back(a);
  if (buildable.empty()) return nullptr;
  Area* chosen = buildable[static_cast<size_t>(Random::global().range(0, static_cast<int>(buildable.size())))];
  const int x = chosen->cellX(), y = chosen->cellY();
  if (Unit* knight = Unit::getUnitByPosition(x, y)) {
    // The capital must stay on the cell: the knight leaves no gravestone that would replace it.
    knight->noGravestone = true;
    knight->killUnit();
  }
  City* city = newCity(x, y, team, 0);
  if (!city) return nullptr;
  for (Area* a : buildable) a->setCity(city);
  return city;
}

void City::updateMoney() {
  addMoney(income);
  const GameBoard* board = GameBoard::gameboard.get();
  if (board && !board->computer) showIncomeInfo(cellX(), cellY(), income, "money");
  if (money < 0) {
    Unit::killAllUnitsInCity(this);
    money = 0;
    refreshButton();
  }
}

void City::showIncomeInfo(int x, int y, int amount, const std::string& key) {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->configureGame || !board->incomeChange) return;
  Engine& engine = Engine::current();
  GameObject* infoLayer = engine.findByName("InfoLayer");
  GameObject& popup = engine.instantiate(*board->incomeChange, {static_cast<float>(x), y + 0.5f, 0}, infoLayer);
  Picture* icon = popup.child(0) ? popup.child(0)->get<Picture>() : nullptr;
  Label* text = popup.child(1) ? popup.child(1)->get<Label>() : nullptr;
  if (key == "money" && icon) icon->picture = board->money;
  if (amount >= 2 && text) text->text = "+" + std::to_string(amount);
  if (amount < 0) {
    if (text) text->text = std::to_string(amount);
    if (key == "income" && icon) icon->picture = board->incomeSub;
  }
  if (PopupText* fade = popup.get<PopupText>()) fade->startFading();
}

void City::setPulse(bool on) {
  if (Pulse* pulse = gameObject().get<Pulse>()) pulse->setActivated(on);
}

void City::checkPulseCities() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  for (City* c : getCitiesByTeam(board->currentTeam)) c->setPulse(c->money > 9);
}

void City::deactivateCitiesPulse() {
  forEachOfTeam(1, [](City* c) { c->setPulse(false); });
}

bool City::hasCityEnoughMoneyForMerge(int s1, int s2) const {
  if (s1 + s2 > 4) return false;
  const GameBoard* board = GameBoard::gameboard.get();
  const int team = board ? board->currentTeam : 1;
  auto upkeep = [&](int s) {
    const Unit* templ = Unit::getUnitByStrength(s, team);
    const IngameObject* piece = templ ? templ->gameObject().get<IngameObject>() : nullptr;
    return piece ? piece->income : 0;
  };
  return income + upkeep(s1 + s2) - upkeep(s1) - upkeep(s2) > 0;
}

}  // namespace ml
