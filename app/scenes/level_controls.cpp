#include "app/scenes/level_controls.h"

#include <functional>
#include <tuple>
#include <utility>

#include "app/scenes/level_shortcuts.h"
#include "app/scenes/match_end_extras.h"
#include "app/scenes/top_bar_title.h"
#include "app/scenes/ui_builder.h"
#include "presentation/camera_control.h"
#include "presentation/fade_in_script.h"
#include "presentation/pulse.h"
#include "rules/button_control.h"
#include "rules/computer_pace.h"
#include "rules/data_manager.h"
#include "rules/exit_confirmation.h"
#include "rules/game_board.h"
#include "rules/level_board.h"
#include "rules/player_announcement.h"
#include "rules/turn_cycle.h"
#include "tutorial/tutorial_canvas.h"

namespace ml {

namespace {
using ui::Place;

const Color kBar = Color::rgb(34, 30, 26, 0.94f);
const Color kText = Color::rgb(255, 248, 230);
constexpr float kButton = 84;  // buy buttons: big enough for a finger
constexpr float kBarHeight = 108;

// A buy button: its picture, a caption, the affordable mark "BuyImage", and a row with the price
// and the upkeep (or the yield) a day, which the controls fill in.
GameObject& buyButton(GameObject* row, const std::string& name, float x, const std::string& picture, int team,
                      const std::string& caption, std::function<void()> onClick) {
  GameObject& b = ui::button(row, name, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {kButton, kButton + 8}}, "", onClick);
  ui::image(&b, "ObjectImage", {{0.5f, 0}, {0.5f, 0}, {0, 2}, {50, 50}}, picture, team);
  ui::image(&b, "BuyImage", {{1, 0}, {1, 0}, {-2, 2}, {24, 24}}, "buy-mark");
  ui::text(&b, "Caption", {{0.5f, 0}, {0.5f, 0}, {0, 52}, {kButton, 18}}, caption, 13);
  ui::image(&b, "PriceIcon", {{0, 1}, {0, 1}, {4, -4}, {16, 16}}, "icon-money");
  ui::text(&b, "PriceText", {{0, 1}, {0, 1}, {21, -3}, {24, 18}}, "", 14, Label::Align::Left);
  ui::image(&b, "UpkeepIcon", {{0, 1}, {0, 1}, {45, -4}, {16, 16}}, "icon-income-sub");
  ui::text(&b, "UpkeepText", {{0, 1}, {0, 1}, {62, -3}, {22, 18}}, "", 14, Label::Align::Left);
  return b;
}

// A button of the main row: a picture and a caption.
GameObject& rowButton(GameObject* row, const std::string& name, float x, const std::string& picture, int team,
                      const std::string& caption, std::function<void()> onClick) {
  GameObject& b = ui::button(row, name, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {kButton, kButton + 8}}, caption, onClick, 14);
  ui::image(&b, "ObjectImage", {{0.5f, 0}, {0.5f, 0}, {0, 4}, {62, 62}}, picture, team);
  return b;
}
// One of two answers side by side at the bottom of a dialog's box (the first left of the
// middle): a button with its caption in its middle.
GameObject& answer(GameObject& box, const std::string& name, bool first, const std::string& caption,
                   std::function<void()> onClick) {
  GameObject& b = ui::button(&box, name, {{0.5f, 1}, {first ? 1.f : 0.f, 1}, {first ? -8.f : 8.f, -20}, {226, 56}}, "",
                             std::move(onClick));
  ui::text(&b, "Caption", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2}, {216, 40}}, caption, 18);
  return b;
}

// A button of the game menu: its caption in its middle.
GameObject& menuButton(GameObject* menu, const std::string& name, const Place& place, const std::string& caption,
                       std::function<void()> onClick, float px) {
  GameObject& b = ui::button(menu, name, place, "", std::move(onClick));
  ui::text(&b, "Caption", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2}, {place.size.x - 10, place.size.y - 12}}, caption, px);
  return b;
}

// The caption of the speed setting: "Computers: Fast".
std::string speedCaption() { return "Computers: " + std::string(ComputerPace::title(ComputerPace::speed())); }

// Builds the controls of a level scene step by step; the rows of the bottom bar share its place.
struct ControlsBuilder {
  ControlsBuilder(Engine& engine, GameBoard& board, GameObject& root, ButtonControl& controls)
      : engine(engine), board(board), root(root), c(controls) {}

  Engine& engine;
  GameBoard& board;
  GameObject& root;
  ButtonControl& c;
  ButtonControl* controls = &c;
  GameObject* bottom = nullptr;
  GameObject* units = nullptr;
  GameObject* buildings = nullptr;
  GameObject* detail = nullptr;
  GameObject* announcement = nullptr;
  Place rowPlace{};

  // The top bar: money, income, the level's name, the menu.
  void topBar() {
    GameObject& top = ui::panel(&root, "panel", {{0, 0}, {0, 0}, {0, 0}, {0, 56}}, kBar);
    top.get<UiRect>()->stretch = {1, 0};
    c.panel = &top;
    // Whose land the player holds: the team's colour and emblem.
    c.teamBadge = &ui::image(&top, "TeamBadge", {{0, 0.5f}, {0, 0.5f}, {8, 0}, {40, 40}}, "team-badge", 1);
    ui::image(&top, "MoneyIcon", {{0, 0.5f}, {0, 0.5f}, {56, 0}, {34, 34}}, "icon-money");
    c.moneyText = &ui::text(&top, "MoneyText", {{0, 0.5f}, {0, 0.5f}, {94, 0}, {64, 36}}, "", 24, Label::Align::Left)
                       .gameObject();
    ui::image(&top, "IncomeIcon", {{0, 0.5f}, {0, 0.5f}, {160, 0}, {32, 32}}, "icon-income-add");
    c.incomeText = &ui::text(&top, "IncomeText", {{0, 0.5f}, {0, 0.5f}, {196, 0}, {64, 36}}, "", 24, Label::Align::Left)
                        .gameObject();
    GameObject& name = ui::element(&root, "LevelNameHolder", {{0, 0}, {0, 0}, {0, 0}, {TopBarTitle::kWidth, 56}});
    name.get<UiRect>()->blocksPointer = false;
    name.add<TopBarTitle>();
    c.levelNameText = &ui::text(&name, "LevelNameText", {{0, 0}, {0, 0}, {0, 3}, {0, 28}}, "", 20).gameObject();
    c.dayText = &ui::text(&name, "DayText", {{0, 0}, {0, 0}, {0, 30}, {0, 22}}, "", 15).gameObject();
    for (GameObject* line : {c.levelNameText.get(), c.dayText.get()}) line->get<UiRect>()->stretch = {1, 0};
    ui::button(
        &root, "MenuButton", {{1, 0}, {1, 0}, {-8, 6}, {96, 44}}, "Menu",
        [controls = controls] { controls->toggleMenu(); }, 18);
  }

  // The bottom bar and its main row: knights, buildings, undo, redo.
  void bottomBarAndMainRow() {
    bottom = &ui::panel(&root, "BottomBar", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kBarHeight}}, kBar);
    bottom->get<UiRect>()->stretch = {1, 0};
    // The rows sit left of the end-of-day button, which keeps the right end of the bar.
    rowPlace = Place{{0, 0.5f}, {0, 0.5f}, {10, 0}, {480, kButton + 8}};
    GameObject& main = ui::element(bottom, "MainPanel", rowPlace);
    main.get<UiRect>()->blocksPointer = false;
    c.mainPanel = &main;
    c.mainButtonsUnits = &rowButton(&main, "MainButtonsUnits", 0, "knight1", 1, "Knights",
                                    [controls = controls] { controls->clickUnitsButton(); });
    c.mainButtonsBuildings = &rowButton(&main, "MainButtonsBuildings", 96, "wall1", 0, "Buildings",
                                        [controls = controls] { controls->clickBuildingsButton(); });
    // Undo and redo: a picture over a caption, each in a holder that the tutorial can mark.
    auto historyButton = [&main](const char* holder, const char* name, float x, const char* caption,
                                 const char* picture, std::function<void()> onClick) {
      GameObject& place = ui::element(&main, holder, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {kButton, kButton + 8}});
      GameObject& button = ui::button(&place, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kButton, kButton + 8}},
                                      caption, std::move(onClick), 14);
      ui::image(&button, "ObjectImage", {{0.5f, 0}, {0.5f, 0}, {0, 8}, {56, 56}}, picture);
      return std::pair<GameObject*, GameObject*>{&place, &button};
    };
    std::tie(c.mainButtonsUndo, c.undoButton) = historyButton("MainButtonsUndo", "UndoButton", 192, "Undo", "undo",
                                                              [controls = controls] { controls->clickUndo(); });
    std::tie(c.mainButtonsRedo, c.redoButton) = historyButton("MainButtonsRedo", "RedoButton", 288, "Redo", "redo",
                                                              [controls = controls] { controls->clickRedo(); });
  }

  // The row of the four knight levels.
  void knightRow() {
    units = &ui::element(bottom, "UnitsPanel", rowPlace);
    units->get<UiRect>()->blocksPointer = false;
    c.unitsPanel = units;
    Ref<GameObject>* unitHolders[] = {&c.unitsButtonsUnit1, &c.unitsButtonsUnit2, &c.unitsButtonsUnit3,
                                      &c.unitsButtonsUnit4};
    Ref<GameObject>* unitButtons[] = {&c.buttonUnit1, &c.buttonUnit2, &c.buttonUnit3, &c.buttonUnit4};
    for (int level = 1; level <= 4; ++level) {
      const std::string n = std::to_string(level);
      GameObject& holder = ui::element(units, "UnitsButtonsUnit" + n,
                                       {{0, 0.5f}, {0, 0.5f}, {(level - 1) * 96.f, 0}, {kButton, kButton + 8}});
      holder.get<UiRect>()->blocksPointer = false;
      *unitHolders[level - 1] = &holder;
      *unitButtons[level - 1] = &buyButton(&holder, "buttonUnit" + n, 0, "knight" + n, 1, "Level " + n,
                                           [controls = controls, level] { controls->focusBuildUnit(level); });
      unitButtons[level - 1]->get()->get<UiRect>()->anchor = {0.5f, 0.5f};
      unitButtons[level - 1]->get()->get<UiRect>()->pivot = {0.5f, 0.5f};
    }
  }

  // The row of the wooden wall, the stone wall and the farm.
  void buildingRow() {
    buildings = &ui::element(bottom, "BuildingsPanel", rowPlace);
    buildings->get<UiRect>()->blocksPointer = false;
    c.buildingsPanel = buildings;
    c.buttonWall1 = &buyButton(buildings, "buttonWall1", 0, "wall1", 1, "Wood wall",
                               [controls = controls] { controls->focusBuildBuilding(BuildingType::Wall1); });
    c.buttonWall2 = &buyButton(buildings, "buttonWall2", 96, "wall2", 1, "Stone wall",
                               [controls = controls] { controls->focusBuildBuilding(BuildingType::Wall2); });
    c.buttonFarm = &buyButton(buildings, "buttonFarm", 192, "farm1", 1, "Farm",
                              [controls = controls] { controls->focusBuildBuilding(BuildingType::Farm); });
  }

  // What a chosen purchase costs, earns and defends.
  void detailPanel() {
    detail = &ui::element(bottom, "DetailButtons", rowPlace);
    detail->get<UiRect>()->blocksPointer = false;
    c.detailButtons = detail;
    c.detailImage = &ui::image(detail, "DetailImage", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {76, 76}}, "");
    c.detailName =
        &ui::text(detail, "DetailName", {{0, 0}, {0, 0}, {88, 0}, {290, 26}}, "", 20, Label::Align::Left).gameObject();
    c.detailIncomeAfter =
        &ui::text(detail, "DetailIncomeAfter", {{0, 0}, {0, 0}, {88, 28}, {290, 22}}, "", 16, Label::Align::Left)
             .gameObject();
    ui::image(detail, "DetailCostIcon", {{0, 1}, {0, 1}, {88, -8}, {28, 28}}, "icon-money");
    c.detailCost =
        &ui::text(detail, "DetailCost", {{0, 1}, {0, 1}, {120, -8}, {50, 28}}, "", 20, Label::Align::Left).gameObject();
    c.detailIncomeImage =
        &ui::image(detail, "DetailIncomeImage", {{0, 1}, {0, 1}, {176, -8}, {28, 28}}, "icon-income-sub");
    c.detailIncomeText =
        &ui::text(detail, "DetailIncomeText", {{0, 1}, {0, 1}, {208, -8}, {50, 28}}, "", 20, Label::Align::Left)
             .gameObject();
    ui::image(detail, "DetailStrengthIcon", {{0, 1}, {0, 1}, {264, -8}, {28, 28}}, "sword");
    c.detailStrength =
        &ui::text(detail, "DetailStrength", {{0, 1}, {0, 1}, {296, -8}, {40, 28}}, "", 20, Label::Align::Left)
             .gameObject();
  }

  // The back buttons of the knight row, the building row and the detail panel.
  void backButtons() {
    const Place back{{0, 0.5f}, {0, 0.5f}, {384, 0}, {kButton, kButton + 8}};
    c.backButtonUnit = &ui::button(units, "backButtonUnit", back, "Back",
                                   [controls = controls] { controls->clickBackButtonFromUnit(); });
    c.backButtonBuilding = &ui::button(buildings, "backButtonBuilding", back, "Back",
                                       [controls = controls] { controls->clickBackButtonFromBuilding(); });
    c.backButtonDetail = &ui::button(detail, "backButtonDetail", back, "Back",
                                     [controls = controls] { controls->clickBackButtonFromDetail(); });
    for (GameObject* button : {c.backButtonUnit.get(), c.backButtonBuilding.get(), c.backButtonDetail.get()})
      ui::image(button, "ObjectImage", {{0.5f, 0}, {0.5f, 0}, {0, 8}, {56, 56}}, "back");
  }

  // The end-of-day button at the right end of the bottom bar.
  void nextDayButton() {
    GameObject& nextDay = ui::button(
        bottom, "NextDayButton", {{1, 0.5f}, {1, 0.5f}, {-12, 0}, {110, kButton + 8}}, "Next day",
        [] { TurnCycle::endDay(); }, 16);
    GameObject& nextDayImage = ui::image(&nextDay, "Image", {{0.5f, 0}, {0.5f, 0}, {0, 6}, {60, 60}}, "next-day");
    nextDayImage.add<Pulse>();
    board.nextDayButton = &nextDay;
  }

  // Brings the whole board back into view, wherever the camera has gone (also the C key).
  void centreBoardButton() {
    GameObject& centre =
        ui::button(&root, "CentreBoardButton", {{1, 1}, {1, 1}, {-12, -kBarHeight - 12}, {56, 56}}, "", [] {
          if (CameraControl* camera = CameraControl::cameraControl.get()) camera->frameBoard(true);
        });
    ui::image(&centre, "Image", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44}}, "centre-board");
  }

  // The note that the province cannot pay for the purchase.
  void moneyAlert() {
    c.alertBox = &ui::panel(&root, "alertBox", {{0.5f, 1}, {0.5f, 1}, {0, -kBarHeight - 8}, {320, 44}},
                            Color::rgb(120, 24, 24, 0.92f));
    ui::text(c.alertBox.get(), "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 40}}, "Not enough money", 20);
    // The warning that after the purchase the province could not pay its knights.
    c.starveBox = &ui::panel(&root, "starveBox", {{0.5f, 1}, {0.5f, 1}, {0, -kBarHeight - 8}, {560, 44}},
                             Color::rgb(140, 86, 10, 0.94f));
    ui::text(c.starveBox.get(), "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {550, 40}},
             "Its knights would starve tomorrow: the province could not pay them", 16);
  }

  // The game menu: restart, leave, the computers' speed, resume.
  void gameMenu() {
    c.menuPanel = &ui::panel(&root, "menuPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 416}}, kBar, "box");
    ui::text(c.menuPanel.get(), "Title", {{0.5f, 0}, {0.5f, 0}, {0, 12}, {280, 36}}, "Menu", 26);
    // The goal in two lines, so that a long one stays readable on a phone.
    c.levelGoalText =
        &ui::text(c.menuPanel.get(), "LevelGoalText", {{0.5f, 0}, {0.5f, 0}, {0, 48}, {340, 22}}, "", 15).gameObject();
    c.levelGoalMore =
        &ui::text(c.menuPanel.get(), "LevelGoalMore", {{0.5f, 0}, {0.5f, 0}, {0, 70}, {340, 22}}, "", 15).gameObject();
    menuButton(
        c.menuPanel.get(), "RestartButton", {{0.5f, 0}, {0.5f, 0}, {0, 104}, {240, 52}}, "Restart",
        [] { ExitConfirmation::exitConfirmation->ask(ExitConfirmation::Exit::Restart); }, 20);
    menuButton(
        c.menuPanel.get(), "LeaveButton", {{0.5f, 0}, {0.5f, 0}, {0, 166}, {240, 52}}, "Leave",
        [] { ExitConfirmation::exitConfirmation->ask(ExitConfirmation::Exit::Leave); }, 20);
    GameObject& speed = menuButton(
        c.menuPanel.get(), "ComputerSpeedButton", {{0.5f, 0}, {0.5f, 0}, {0, 228}, {240, 52}}, speedCaption(), [] {},
        18);
    speed.get<Button>()->onClick = [caption = Ref<GameObject>(speed.findChild("Caption"))] {
      ComputerPace::setSpeed(ComputerPace::next(ComputerPace::speed()));
      if (DataManager* data = DataManager::dataManager.get()) data->save();
      ButtonControl::setText(caption, speedCaption());
    };
    // The sound's volume, as in the main menu's settings.
    ui::text(c.menuPanel.get(), "VolumeTitle", {{0.5f, 0}, {0.5f, 0}, {-85, 296}, {70, 30}}, "Volume", 16,
             Label::Align::Left);
    GameObject& volume =
        ui::element(c.menuPanel.get(), "menuVolumeSlider", {{0.5f, 0}, {0.5f, 0}, {40, 296}, {190, 30}});
    Slider& slider = volume.add<Slider>();
    slider.value = board.configurationVolume;
    slider.onValueChanged = [](float v) {
      if (GameBoard* b = GameBoard::gameboard.get()) b->setVolume(v);
      if (DataManager* data = DataManager::dataManager.get()) data->save();
    };
    menuButton(
        c.menuPanel.get(), "ResumeButton", {{0.5f, 0}, {0.5f, 0}, {0, 346}, {240, 52}}, "Resume",
        [controls = controls] { controls->openMenu(false); }, 20);
  }

  // The land-share overview beside the menu.
  void landShare() {
    c.superiorityOverview = &ui::element(&root, "superiorityOverview", {{1, 0}, {1, 0}, {-8, 60}, {120, 360}});
    c.superiorityOverview->get<UiRect>()->blocksPointer = false;
    for (int t = 0; t < 6; ++t) {
      GameObject& entry = ui::panel(c.superiorityOverview.get(), "superiorityTeam" + std::to_string(t + 1),
                                    {{0, 0}, {0, 0}, {0, 0}, {120, 52}}, Color::rgb(0, 0, 0, 0), "team-land");
      entry.get<Picture>()->recolorTeam = t + 1;
      entry.get<Picture>()->color = {1, 1, 1, 1};
      ui::image(&entry, "Emblem", {{0, 0.5f}, {0, 0.5f}, {6, 0}, {36, 36}}, "emblem" + std::to_string(t + 1), t + 1);
      ui::text(&entry, "Text", {{0, 0.5f}, {0, 0.5f}, {48, 0}, {68, 40}}, "", 22, Label::Align::Left);
      c.superiorityTeam[t] = &entry;
    }
  }

  // The overlay of the match's end.
  void matchEnd() {
    GameObject& gameOver =
        ui::panel(&root, "gameOverLayer", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, Color::rgb(0, 0, 0, 0.55f));
    gameOver.get<UiRect>()->stretch = {1, 1};
    board.gameOverLayer = &gameOver;
    GameObject& box =
        ui::panel(&gameOver, "GameOverBox", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 300 + MatchEndExtras::kHeight}},
                  kBar, "box");
    board.gameOverText =
        &ui::text(&box, "gameOverText", {{0.5f, 0}, {0.5f, 0}, {0, 18}, {480, 56}}, "", 40).gameObject();
    // The winner of a battle, or the land share that won the level.
    board.gameOverBattleMode = &ui::element(&box, "gameOverBattleMode", {{0.5f, 0}, {0.5f, 0}, {0, 84}, {340, 60}});
    board.gameOverBattleModeImage = &ui::image(board.gameOverBattleMode.get(), "gameOverBattleModeImage",
                                               {{0, 0.5f}, {0, 0.5f}, {10, 0}, {56, 56}}, "knight4");
    board.gameOverBattleModeText = &ui::text(board.gameOverBattleMode.get(), "gameOverBattleModeText",
                                             {{0, 0.5f}, {0, 0.5f}, {74, 0}, {260, 40}}, "", 22, Label::Align::Left)
                                        .gameObject();
    c.superiorityVictory = &ui::text(&box, "superiorityVictory", {{0.5f, 0}, {0.5f, 0}, {0, 96}, {480, 36}},
                                     "Four fifths of the land are yours!", 20)
                                .gameObject();
    // What the player did: the days, the land, the knights.
    c.gameOverFigures =
        &ui::text(&box, "gameOverFigures", {{0.5f, 0}, {0.5f, 0}, {0, 148}, {480, 28}}, "", 18).gameObject();
    c.gameOverKnights =
        &ui::text(&box, "gameOverKnights", {{0.5f, 0}, {0.5f, 0}, {0, 176}, {480, 28}}, "", 18).gameObject();
    MatchEndExtras::build(box, 210);  // the match's course, its code and its replay
    c.playAgainButton =
        &answer(box, "PlayAgainButton", true, "Play again", [controls = controls] { controls->restartLevel(); });
    GameObject& leave = answer(box, "GameOverButton", false, "", [controls = controls] {
      if (LevelBoard::battleRunning())
        controls->newBattle();
      else
        controls->closeLevel();
    });
    board.gameOverButtonText = leave.findChild("Caption");
  }

  // Asks before a match in progress is left or restarted.
  void exitConfirmation() {
    GameObject& shade =
        ui::panel(&root, "exitConfirmation", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, Color::rgb(0, 0, 0, 0.5f));
    shade.get<UiRect>()->stretch = {1, 1};
    ExitConfirmation& ask = shade.add<ExitConfirmation>();
    GameObject& box =
        ui::panel(&shade, "exitConfirmationBox", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 220}}, kBar, "box");
    ask.title = &ui::text(&box, "Title", {{0.5f, 0}, {0.5f, 0}, {0, 18}, {420, 40}}, "", 26).gameObject();
    ask.line = &ui::text(&box, "Line", {{0.5f, 0}, {0.5f, 0}, {0, 70}, {420, 30}}, "", 18).gameObject();
    ExitConfirmation* a = &ask;
    ask.confirmButton = &answer(box, "ConfirmExitButton", true, "Leave", [a] { a->confirm(); });
    answer(box, "StayButton", false, "Stay", [a] { a->cancel(); });
    shade.setActive(false);
  }

  // The announcement of the team whose day begins, when several humans play.
  void playerAnnouncement() {
    announcement = &ui::panel(&root, "playerAnnouncement", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, Color::rgb(0, 0, 0, 0.6f));
    announcement->get<UiRect>()->stretch = {1, 1};
    PlayerAnnouncement& a = announcement->add<PlayerAnnouncement>();
    a.unit = &ui::image(announcement, "Unit", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {120, 120}}, "knight3");
    a.text = &ui::text(announcement, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {400, 50}}, "", 32).gameObject();
    announcement->add<Button>().onClick = [&a] { a.showAnnouncement(false); };
    board.playerAnnouncement = &a;
  }

  // The note that the player's day begins.
  void nextDayNote() {
    GameObject& note = ui::element(&root, "NextDayNote", {{0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {360, 50}});
    note.get<UiRect>()->blocksPointer = false;
    Label& noteText = note.add<Label>();
    noteText.text = "Your day begins";
    noteText.fontSize = 30;
    noteText.color = kText;
    noteText.outlined = true;
    note.add<FadeOutScript>();
    c.nextDayNote = &note;
    // Under it, what the player lost while the others played; it stays long enough to read.
    GameObject& summary = ui::element(&root, "DaySummary", {{0.5f, 0.3f}, {0.5f, 0.5f}, {0, 44}, {560, 34}});
    summary.get<UiRect>()->blocksPointer = false;
    Label& summaryText = summary.add<Label>();
    summaryText.fontSize = 20;
    summaryText.color = kText;
    summaryText.outlined = true;
    summary.add<FadeOutScript>().holdSeconds = 3.5f;
    c.daySummary = &summary;
  }

  // The level's goal as the level starts, under the top bar.
  void goalBanner() {
    GameObject& banner = ui::element(&root, "GoalBanner", {{0.5f, 0}, {0.5f, 0}, {0, 66}, {620, 36}});
    banner.get<UiRect>()->blocksPointer = false;
    Label& text = banner.add<Label>();
    text.fontSize = 22;
    text.color = kText;
    text.outlined = true;
    banner.add<FadeOutScript>().holdSeconds = 4;
    c.goalBanner = &banner;
  }

  // The tutorial's controls, hidden in levels without a tutorial. The box takes its size from
  // its picture when a step shows one; a tap anywhere on it closes it, as do its controls.
  void tutorialControls() {
    c.helpButton = &ui::button(
        &root, "helpButton", {{1, 0}, {1, 0}, {-112, 6}, {44, 44}}, "?", [] { TutorialCanvas::toggleTutorialBox(); },
        22);
    c.clickAnimation = &ui::image(&root, "clickAnmation", {{0, 0}, {0, 0}, {0, 0}, {64, 64}}, "tap-frame");
    c.tutorialBox = &ui::panel(&root, "tutorialBox", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {462, 494}},
                               Color::rgb(255, 250, 236), "tutorial-box");
    c.tutorialBox->add<Button>().onClick = [] { TutorialCanvas::closeTutorialBox(); };
    c.tutorialImage =
        &ui::image(c.tutorialBox.get(), "tutorialImage", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 360}}, "");
    GameObject& close = ui::button(
        c.tutorialBox.get(), "tutorialClose", {{1, 0}, {1, 0}, {-12, 12}, {44, 44}}, "",
        [] { TutorialCanvas::closeTutorialBox(); }, 22);
    ui::image(&close, "Cross", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30}}, "close-cross");
    ui::button(
        c.tutorialBox.get(), "tutorialGotIt", {{0.5f, 1}, {0.5f, 1}, {0, -12}, {170, 46}}, "Got it!",
        [] { TutorialCanvas::closeTutorialBox(); }, 22);
  }

  // Everything but the bars starts hidden.
  void hideUntilNeeded() {
    for (const Ref<GameObject>* hidden :
         {&c.unitsPanel, &c.buildingsPanel, &c.detailButtons, &c.alertBox, &c.starveBox, &c.menuPanel,
          &c.superiorityOverview, &c.nextDayNote, &c.daySummary, &c.helpButton, &c.clickAnimation, &c.tutorialBox})
      ButtonControl::show(*hidden, false);
    ButtonControl::show(board.gameOverLayer, false);
    announcement->setActive(false);
  }
};

}  // namespace

void buildLevelControls(Engine& engine) {
  GameObject& root = engine.create("Controls");
  ControlsBuilder build(engine, *GameBoard::gameboard, root, root.add<ButtonControl>());
  root.add<LevelShortcuts>();
  build.topBar();
  build.bottomBarAndMainRow();
  build.knightRow();
  build.buildingRow();
  build.detailPanel();
  build.backButtons();
  build.nextDayButton();
  build.centreBoardButton();
  build.moneyAlert();
  // The tutorial's picture lies over the board's controls, and under the game menu, the end of
  // the match and the questions, which open over it.
  build.tutorialControls();
  build.gameMenu();
  build.landShare();
  build.matchEnd();
  build.exitConfirmation();
  build.playerAnnouncement();
  build.nextDayNote();
  build.goalBanner();
  build.hideUntilNeeded();
}

}  // namespace ml
