#include "rules/button_control.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/rounding.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "presentation/pulse.h"
#include "rules/ad_manager.h"
#include "rules/area.h"
#include "rules/buildable_field.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/data_manager.h"
#include "rules/defence_display.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_board.h"
#include "rules/level_events.h"
#include "rules/level_snapshot.h"
#include "rules/moveable_field.h"
#include "rules/purchase_offer.h"
#include "rules/tutorial.h"
#include "rules/undo_history.h"
#include "rules/unit.h"

namespace ml {

namespace {
using Force = Tutorial::ForceButtons;

bool forcedOtherThan(Force allowed) {
  return Tutorial::forcedClickActive() && Tutorial::tutorial->currentForceClickButton != allowed;
}

const IngameObject* templatePiece(const Ref<GameObject>& templ) { return templ ? templ->get<IngameObject>() : nullptr; }

const IngameObject* knightTemplate(int level) {
  const Unit* unit = Unit::getUnitByStrength(level, 1);
  return unit ? unit->gameObject().get<IngameObject>() : nullptr;
}

int farmPrice(const City* province) { return PurchaseOffer::farmPrice(province); }

// "6", "+4", "-2": an income with its sign.
std::string signedNumber(int n) { return (n > 0 ? "+" : "") + std::to_string(n); }

std::string childPicture(const Ref<GameObject>& button) {
  GameObject* b = button.get();
  GameObject* image = b ? b->findChild("ObjectImage") : nullptr;
  const Picture* p = image ? image->get<Picture>() : nullptr;
  return p ? p->picture : std::string();
}
}  // namespace

void ButtonControl::wake() { buttonControl = this; }

void ButtonControl::setText(const Ref<GameObject>& control, const std::string& text) {
  if (GameObject* o = control.get())
    if (Label* label = o->get<Label>()) label->text = text;
}

void ButtonControl::setTextColor(const Ref<GameObject>& control, Color color) {
  if (GameObject* o = control.get())
    if (Label* label = o->get<Label>()) label->color = color;
}

void ButtonControl::show(const Ref<GameObject>& control, bool shown) {
  if (GameObject* o = control.get()) o->setActive(shown);
}

void ButtonControl::setInteractable(const Ref<GameObject>& control, bool interactable) {
  if (GameObject* o = control.get())
    if (Button* button = o->get<Button>()) button->interactable = interactable;
}

bool ButtonControl::menuShown() const { return menuPanel && menuPanel->activeSelf(); }

bool ButtonControl::allowedToClickButton() const {
  const GameBoard* board = GameBoard::gameboard.get();
  return !(board && board->computer) && !menuShown();
}

void ButtonControl::clickUnitsButton() {
  if (!allowedToClickButton() || forcedOtherThan(Force::BuyUnit)) return;
  showMainButtons(false);
  showUnitButtons(true);
}

void ButtonControl::clickBuildingsButton() {
  if (!allowedToClickButton() || forcedOtherThan(Force::BuyBuilding)) return;
  showMainButtons(false);
  showBuildingButtons(true);
}

void ButtonControl::focusBuildUnit(int n) {
  const GameBoard* board = GameBoard::gameboard.get();
  if ((board && board->moveUnit) || menuShown()) return;
  const Force levels[] = {Force::BuyUnit1, Force::BuyUnit2, Force::BuyUnit3, Force::BuyUnit4};
  // While the tutorial forces one knight level, another would leave the player in a detail
  // panel whose back button is refused.
  if (n >= 1 && n <= 4 && forcedOtherThan(levels[n - 1])) return;
  focusUnitBuild = n;
  focusCat = Category::Knight;
  if (GameObject* icon = detailIncomeImage.get())
    if (Picture* p = icon->get<Picture>()) p->picture = incomeSubIcon;
  setTextColor(moneyText, defaultColor);
  std::string cost, upkeep, strength;
  if (n >= 1 && n <= 4) {
    Tutorial::reportClickAt(0, 0, levels[n - 1]);
    showUnitButtons(false);
    showDetailButtons(true);
    const IngameObject* knight = knightTemplate(n);
    const Ref<GameObject>* buttons[] = {&buttonUnit1, &buttonUnit2, &buttonUnit3, &buttonUnit4};
    setText(detailName, "Knight Level " + std::to_string(n));
    if (GameObject* image = detailImage.get())
      if (Picture* p = image->get<Picture>()) p->picture = childPicture(*buttons[n - 1]);
    if (knight) {
      cost = std::to_string(knight->cost);
      upkeep = std::to_string(-knight->income);
      strength = std::to_string(knight->strength);
      const City* province = board ? board->currentCity.get() : nullptr;
      const auto offer = PurchaseOffer::knight(n, province);
      showOfferPreview(province && offer ? &*offer : nullptr);
      if (!province || province->money < knight->cost) {
        setTextColor(moneyText, errorColor);
        show(alertBox, true);
        if (GameBoard* b = GameBoard::gameboard.get()) b->playUiSound(b->audioNoMoney);
      } else {
        BuildableField::setBuildableFieldsForCity(province, true, n, true, false);
        if (const Unit* templ = Unit::getUnitByStrength(n, 1))
          DefenceDisplay::showFor(*templ->gameObject().get<IngameObject>(), false);
      }
    }
  } else {
    showOfferPreview(nullptr);
    refreshButtonState(board ? board->currentCity.get() : nullptr);
    BuildableField::eraseAllBuildableFields();
  }
  setText(detailCost, cost);
  setText(detailIncomeText, upkeep);
  setText(detailStrength, strength);
}

void ButtonControl::focusBuildBuilding(std::optional<BuildingType> type) {
  const GameBoard* board = GameBoard::gameboard.get();
  if ((board && board->moveUnit) || menuShown()) return;
  // What the detail panel shows of each building, and the tutorial's name for its button.
  struct Offer {
    Force forced;
    const char* title;
    const Ref<GameObject>& button;
    const Ref<GameObject>& templ;
  };
  auto offerOf = [&](BuildingType t) -> Offer {
    switch (t) {
      case BuildingType::Wall1:
        return {Force::BuyWall1, "Wood Wall", buttonWall1, board->wall1Template};
      case BuildingType::Wall2:
        return {Force::BuyWall2, "Stone Wall", buttonWall2, board->wall2Template};
      case BuildingType::Farm:
        break;
    }
    return {Force::BuyFarm, "Farm", buttonFarm, board->farmTemplate};
  };
  if (type && forcedOtherThan(type == BuildingType::Wall1   ? Force::BuyWall1
                              : type == BuildingType::Wall2 ? Force::BuyWall2
                                                            : Force::BuyFarm))
    return;
  focusBuildingBuild = type;
  focusCat = Category::Building;
  Picture* incomeIcon = detailIncomeImage ? detailIncomeImage->get<Picture>() : nullptr;
  if (incomeIcon) incomeIcon->picture = incomeSubIcon;
  setTextColor(moneyText, defaultColor);
  std::string cost, income, strength;
  if (type && board) {
    const Offer offer = offerOf(*type);
    const bool farm = type == BuildingType::Farm;
    Tutorial::reportClickAt(0, 0, offer.forced);
    showBuildingButtons(false);
    showDetailButtons(true);
    const City* province = board->currentCity.get();
    const IngameObject* templ = templatePiece(offer.templ);
    setText(detailName, offer.title);
    if (GameObject* image = detailImage.get())
      if (Picture* p = image->get<Picture>()) p->picture = childPicture(offer.button);
    if (templ) {
      const int price = farm ? farmPrice(province) : templ->cost;
      cost = std::to_string(price);
      income = std::to_string(farm ? templ->income : -templ->income);
      if (farm && incomeIcon) incomeIcon->picture = incomeAddIcon;
      strength = std::to_string(templ->strength);
      const auto offer = PurchaseOffer::building(*type, province);
      showOfferPreview(province && offer ? &*offer : nullptr);
      if (!province || province->money < price) {
        setTextColor(moneyText, errorColor);
        show(alertBox, true);
        if (GameBoard* b = GameBoard::gameboard.get()) b->playUiSound(b->audioNoMoney);
      } else if (type == BuildingType::Wall2) {
        BuildableField::setBuildableFieldsForCity(province, false, templ->strength, false, true);
      } else {
        BuildableField::setBuildableFieldsForCity(province, false, 1, false, false);
      }
    }
  } else {
    showOfferPreview(nullptr);
    refreshButtonState(board ? board->currentCity.get() : nullptr);
    BuildableField::eraseAllBuildableFields();
  }
  setText(detailCost, cost);
  setText(detailIncomeText, income);
  setText(detailStrength, strength);
}

void ButtonControl::clickBackButtonFromUnit() {
  if (Tutorial::forcedClickActive()) return;
  showMainButtons(true);
  showUnitButtons(false);
}

void ButtonControl::clickBackButtonFromBuilding() {
  if (Tutorial::forcedClickActive()) return;
  showMainButtons(true);
  showBuildingButtons(false);
}

void ButtonControl::clickBackButtonFromDetail() {
  if (Tutorial::forcedClickActive()) return;
  showDetailButtons(false);
  menuBack();
  focusBuildUnit(0);
  focusBuildBuilding(std::nullopt);
}

void ButtonControl::toggleMenu() { openMenu(!menuShown()); }

void ButtonControl::openMenu(bool open) {
  show(menuPanel, open);
  show(superiorityOverview, open);
  // The menu states the goal itself; the banner's would lie under the land shares on a narrow
  // window.
  if (open) show(goalBanner, false);
}

void ButtonControl::menuBack() {
  if (menuShown()) return;
  show(alertBox, false);
  if (focusCat == Category::Knight)
    showUnitButtons(true);
  else
    showBuildingButtons(true);
}

void ButtonControl::showMainButtons(bool state) {
  if (menuShown()) return;
  show(mainPanel, state);
  focusBuildUnit(0);
  show(alertBox, false);
  if (state) {
    showUnitButtons(false);
    showBuildingButtons(false);
    showDetailButtons(false);
  }
}

void ButtonControl::showUnitButtons(bool state) {
  if (menuShown()) return;
  if (state) {
    showBackButton(BackButton::Knight);
    Unit::removeFocusOnUnit();
    Tutorial::reportClickAt(0, 0, Force::BuyUnit);
  } else {
    showBackButton(BackButton::None);
  }
  show(unitsPanel, state);
}

void ButtonControl::showBuildingButtons(bool state) {
  if (menuShown()) return;
  if (state) {
    showBackButton(BackButton::Building);
    Unit::removeFocusOnUnit();
    Tutorial::reportClickAt(0, 0, Force::BuyBuilding);
  } else {
    showBackButton(BackButton::None);
  }
  show(buildingsPanel, state);
}

void ButtonControl::showDetailButtons(bool state) {
  if (menuShown()) return;
  showBackButton(state ? BackButton::Detail : BackButton::None);
  show(detailButtons, state);
}

void ButtonControl::showBackButton(BackButton shown) {
  show(backButtonUnit, false);
  show(backButtonBuilding, false);
  show(backButtonDetail, false);
  logLine("Hide all Back Buttons");
  if (shown == BackButton::Knight) {
    logLine("Show Back Button Unit");
    show(backButtonUnit, true);
  } else if (shown == BackButton::Building) {
    show(backButtonBuilding, true);
  } else if (shown == BackButton::Detail) {
    show(backButtonDetail, true);
  }
}

void ButtonControl::refreshButtonState(const City* city) {
  if (!city) return;
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  auto mark = [&](const Ref<GameObject>& button, int price) {
    GameObject* b = button.get();
    GameObject* image = b ? b->findChild("BuyImage") : nullptr;
    if (Picture* p = image ? image->get<Picture>() : nullptr)
      p->picture = city->money < price ? buttonNoMoney : buttonBuy;
  };
  const Ref<GameObject>* knights[] = {&buttonUnit1, &buttonUnit2, &buttonUnit3, &buttonUnit4};
  for (int level = 1; level <= 4; ++level)
    if (const IngameObject* k = knightTemplate(level)) mark(*knights[level - 1], k->cost);
  if (const IngameObject* w = templatePiece(board->wall1Template)) mark(buttonWall1, w->cost);
  if (const IngameObject* w = templatePiece(board->wall2Template)) mark(buttonWall2, w->cost);
  mark(buttonFarm, farmPrice(board->currentCity.get()));
  setText(moneyText, std::to_string(city->money));
  setText(incomeText, std::to_string(city->income));
  setTextColor(incomeText, city->income < 0 ? errorColor : defaultColor);
  showPrices(city);
}

void ButtonControl::showPrices(const City* city) {
  auto write = [&](const Ref<GameObject>& button, const std::optional<PurchaseOffer>& offer) {
    GameObject* b = button.get();
    if (!b || !offer) return;
    if (GameObject* price = b->findChild("PriceText"))
      if (Label* l = price->get<Label>()) l->text = std::to_string(offer->price);
    GameObject* upkeep = b->findChild("UpkeepText");
    GameObject* icon = b->findChild("UpkeepIcon");
    if (Label* l = upkeep ? upkeep->get<Label>() : nullptr) l->text = std::to_string(std::abs(offer->incomeChange));
    if (Picture* p = icon ? icon->get<Picture>() : nullptr)
      p->picture = offer->incomeChange > 0 ? incomeAddIcon : incomeSubIcon;
    // A purchase that costs nothing a day shows its price only.
    for (GameObject* o : {upkeep, icon})
      if (o) o->setActive(offer->incomeChange != 0);
  };
  const Ref<GameObject>* knights[] = {&buttonUnit1, &buttonUnit2, &buttonUnit3, &buttonUnit4};
  for (int level = 1; level <= 4; ++level) write(*knights[level - 1], PurchaseOffer::knight(level, city));
  write(buttonWall1, PurchaseOffer::building(BuildingType::Wall1, city));
  write(buttonWall2, PurchaseOffer::building(BuildingType::Wall2, city));
  write(buttonFarm, PurchaseOffer::building(BuildingType::Farm, city));
}

void ButtonControl::showOfferPreview(const PurchaseOffer* offer) {
  show(starveBox, offer && offer->affordable && offer->starves);
  setText(detailIncomeAfter, offer ? "Income " + signedNumber(offer->incomeBefore) + " \u2192 " +
                                         signedNumber(offer->incomeAfter) + " a day"
                                   : "");
  setTextColor(detailIncomeAfter, offer && offer->incomeAfter < 0 ? errorColor : defaultColor);
}

void ButtonControl::setSuperiority() {
  double total = 0;
  for (int t = 0; t < 6; ++t) total += Area::areaAmountByTeam[static_cast<size_t>(t)];
  float y = 0;
  for (int t = 0; t < 6; ++t) {
    GameObject* entry = superiorityTeam[t].get();
    if (!entry) continue;
    const double share = total > 0 ? roundHalfEven(Area::areaAmountByTeam[static_cast<size_t>(t)] / total * 100.0) : 0;
    if (GameObject* text = entry->findChild("Text"))
      if (Label* label = text->get<Label>()) label->text = std::to_string(static_cast<int>(share)) + "%";
    entry->setActive(share > 0);
    if (share <= 0) continue;
    if (UiRect* rect = entry->get<UiRect>()) rect->offset.y = y;  // stacked, 60 units apart
    y += 60;
  }
}

void ButtonControl::clickUndo() { stepThroughDay(UndoHistory::undo); }

void ButtonControl::clickRedo() { stepThroughDay(UndoHistory::redo); }

void ButtonControl::stepThroughDay(bool (*step)()) {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->moveUnit || board->gameOver || Tutorial::forcedClickActive()) return;
  MoveableField::eraseAllMoveableFields();
  step();
  refreshUndoButtons();
  City::checkPulseCities();
  checkPulseNextDay();
}

void ButtonControl::refreshUndoButtons() {
  const ButtonControl* controls = buttonControl.get();
  if (!controls) return;
  setInteractable(controls->undoButton, UndoHistory::canUndo());
  setInteractable(controls->redoButton, UndoHistory::canRedo());
}

void ButtonControl::pulseNextDay(bool on) {
  const GameBoard* board = GameBoard::gameboard.get();
  GameObject* button = board ? board->nextDayButton.get() : nullptr;
  GameObject* image = button ? button->findChild("Image") : nullptr;
  if (Pulse* pulse = image ? image->get<Pulse>() : nullptr) pulse->setActivated(on);
}

void ButtonControl::checkPulseNextDay() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->gameOver) return;
  for (City* c : City::getCitiesByTeam(board->currentTeam))
    if (c->money > 9) return;
  for (Unit* u : Unit::getUnitsByTeam(board->currentTeam))
    if (!u->moved) return;
  pulseNextDay(true);
}

void ButtonControl::restartLevel() {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  const DataManager* data = DataManager::dataManager.get();
  if (LevelBoard::battleRunning() || (board->mapId == 1 && data && data->getCurrentLevelIdByMap(1) > 4))
    AdManager::triggerShowAds();
  board->gameOver = true;
  openMenu(false);
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) {
    snapshot->clear();
    // A battle starts again on the same map, from its first day: from its start, or drawn again
    // from its code. A battle resumed without its code cannot: the player chooses one on the
    // battle panel rather than getting one never chosen.
    if (LevelBoard::battleRunning()) {
      snapshot->battleToResume = snapshot->battleStart;
      if (!snapshot->battleToResume && snapshot->battleCode.text().empty()) {
        logWarning("The resumed battle's code is not known: the battle panel opens instead of a restart");
        newBattle();
        return;
      }
    }
  }
  Engine& engine = Engine::current();
  engine.services().analytics.send("LevelRestart", levelEventParams(*board));
  engine.loadScene(engine.sceneName());
}

void ButtonControl::newBattle() {
  // The main menu opens on the battle panel.
  if (GameBoard* board = GameBoard::gameboard.get()) board->lastGameWasBattleMode = true;
  closeLevel();
}

void ButtonControl::closeLevel() {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  // The level is kept as it stands, to be resumed.
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) snapshot->keepNow();
  board->gameOver = true;
  if (DataManager* data = DataManager::dataManager.get()) show(data->levelElements, false);
  show(board->gameOverLayer, false);
  show(superiorityVictory, false);
  openMenu(false);
  Engine& engine = Engine::current();
  engine.services().analytics.send("LevelExit", levelEventParams(*board));
  if (engine.sceneName() == "BattleLevel")
    engine.loadScene("Home");
  else
    engine.loadScene(board->mapId == 1 ? "MapOwn" : "Map2");
}

}  // namespace ml
