#pragma once

#include <optional>
#include <string>

#include "engine/part.h"
#include "engine/ref.h"
#include "engine/vec.h"
#include "rules/building_type.h"

namespace ml {

class City;
struct PurchaseOffer;

// The in-game controls of a level: the buy rows, the detail panel, money and income, the game
// menu and the land-share overview; and the day's end, undo, restart and leave.
class ButtonControl : public PartOf<ButtonControl> {
 public:
  static inline Ref<ButtonControl> buttonControl;

  // What the buy rows are choosing: knights or buildings.
  enum class Category { None, Knight, Building };
  // Which back button is shown.
  enum class BackButton { None, Knight, Building, Detail };

  int focusUnitBuild = 0;
  std::optional<BuildingType> focusBuildingBuild;
  Category focusCat = Category::None;
  std::string buttonBuy = "buy-mark", buttonNoMoney = "no-money-mark";
  std::string incomeAddIcon = "icon-income-add", incomeSubIcon = "icon-income-sub";
  Color defaultColor = Color::rgb(255, 255, 255);
  Color errorColor = Color::rgb(255, 0, 0);

  // Controls, wired by the level scene.
  Ref<GameObject> mainPanel, mainButtonsUnits, mainButtonsBuildings, mainButtonsUndo, undoButton;
  Ref<GameObject> mainButtonsRedo, redoButton;
  Ref<GameObject> unitsPanel, buttonUnit1, buttonUnit2, buttonUnit3, buttonUnit4;
  Ref<GameObject> unitsButtonsUnit1, unitsButtonsUnit2, unitsButtonsUnit3, unitsButtonsUnit4, backButtonUnit;
  Ref<GameObject> buildingsPanel, buttonWall1, buttonWall2, buttonFarm, backButtonBuilding;
  Ref<GameObject> detailButtons, detailName, detailImage, detailCost, detailIncomeImage, detailIncomeText,
      detailStrength, backButtonDetail;
  Ref<GameObject> moneyText, incomeText, alertBox, menuPanel, superiorityOverview;
  // The chosen purchase's effect on the province's income, and the warning that the province
  // could not pay its knights after it.
  Ref<GameObject> detailIncomeAfter, starveBox;
  Ref<GameObject> superiorityTeam[6];
  // The top bar's team of the player (its colour and emblem) and the day.
  Ref<GameObject> teamBadge, dayText;
  // What the player lost while the others played, told at the start of the player's day.
  Ref<GameObject> daySummary;
  // The level's goal: in the game menu, and a banner as the level starts.
  Ref<GameObject> levelGoalText, levelGoalMore, goalBanner;  // the menu's goal in two lines
  // The end of the match: the player's figures, and the button that plays the same level or
  // battle map again from its start.
  Ref<GameObject> gameOverFigures, gameOverKnights, playAgainButton;
  Ref<GameObject> panel, nextDayNote, levelNameText, superiorityVictory, helpButton, tutorialBox, tutorialImage,
      clickAnimation;

  // --- the controls' own operations ---
  void clickUnitsButton();
  void clickBuildingsButton();
  void focusBuildUnit(int strength);
  void focusBuildBuilding(std::optional<BuildingType> type);
  void clickBackButtonFromUnit();
  void clickBackButtonFromBuilding();
  void clickBackButtonFromDetail();
  void toggleMenu();
  void openMenu(bool open);
  void menuBack();

  // --- called by other parts of the game ---
  void showMainButtons(bool state);
  void showUnitButtons(bool state);
  void showBuildingButtons(bool state);
  void showDetailButtons(bool state);
  void showBackButton(BackButton shown);
  bool allowedToClickButton() const;
  void refreshButtonState(const City* city);
  // The price and the upkeep (or yield) written on each buy button.
  void showPrices(const City* city);
  void setSuperiority();
  bool menuShown() const;

  // --- the turn cycle ---
  // The end-of-day button pulses when the playing team can do nothing more worth doing.
  void checkPulseNextDay();
  static void pulseNextDay(bool on);
  void restartLevel();
  void closeLevel();
  // From the end of a battle: back to the main menu's battle panel.
  void newBattle();

  // --- undo and redo, through the whole day ---
  void clickUndo();
  void clickRedo();
  // Undo and redo can be pressed when there is something to take back or to do again today.
  static void refreshUndoButtons();

  void wake() override;

  // A control's text, picture and state, for the controls above.
  static void setText(const Ref<GameObject>& control, const std::string& text);
  static void setTextColor(const Ref<GameObject>& control, Color color);
  static void show(const Ref<GameObject>& control, bool shown);
  static void setInteractable(const Ref<GameObject>& control, bool interactable);

 private:
  // An undo or a redo, when the board is at rest and no lesson holds the player's taps.
  void stepThroughDay(bool (*step)());
  // The income the province would have after the chosen purchase, and the warning when it
  // would starve its knights; none clears both.
  void showOfferPreview(const PurchaseOffer* offer);
};

}  // namespace ml
