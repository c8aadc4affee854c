#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "rules/area.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/tutorial.h"
#include "support/temp_folder.h"

namespace ml::test {
namespace {

class LevelControls : public ::testing::Test {
 protected:
  TempFolder folder;
  Engine engine;
  ButtonControl* controls = nullptr;
  GameBoard* board = nullptr;

  void SetUp() override {
    GameOptions options;
    options.seed = 3;
    options.watchable = false;
    Game::setUp(engine, options);
    Game::start(engine, "Home");
  }
  void load(const std::string& text) {
    const std::string path = folder.file("level" + std::to_string(loads_++) + ".level");
    std::ofstream(path) << text;
    engine.loadScene(Game::addLevelFile(engine, path));
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    controls = ButtonControl::buttonControl.get();
    board = GameBoard::gameboard.get();
  }
  static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  static std::string buyMark(const Ref<GameObject>& button) {
    return button->findChild("BuyImage")->get<Picture>()->picture;
  }

 private:
  int loads_ = 0;
};

const char* kTwoTeams =
    "option playerType=Human,Human\n"
    "grid Floor\n......\nend\ngrid Area\n111.22\nend\ngrid Objects\nC....C\nend\n"
    "money x=0 y=0 amount=7\n";

// A long title keeps clear of the income and of the buttons on a phone held upright, and stands
// in the middle of a wide window.
TEST_F(LevelControls, TheTitleKeepsClearOfTheIncomeAndTheButtons) {
  load("level name=\"The Last Battle of the Marchlands\"\n" + std::string(kTwoTeams));
  auto apart = [](const ScreenRect& a, const ScreenRect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  for (const bool help : {false, true}) {
    ButtonControl::show(controls->helpButton, help);
    for (const Vec2 screen : {Vec2{1280, 800}, Vec2{480, 854}, Vec2{360, 640}}) {
      SCOPED_TRACE(std::to_string(screen.x) + (help ? " with help" : ""));
      engine.setScreenSize(screen);
      engine.frame(1.0f / 60);
      const ScreenRect title = screenRectOf(*engine.findByName("LevelNameText"));
      for (const char* other : {"IncomeText", "MenuButton", "helpButton"}) {
        const GameObject* o = engine.findByName(other);
        if (o && o->activeInHierarchy()) {
          EXPECT_TRUE(apart(title, screenRectOf(*o))) << other;
        }
      }
      EXPECT_GE(title.w, 100 * uiScale(screen)) << "room for the title";
      if (screen.x == 1280) {
        EXPECT_FLOAT_EQ(title.x + title.w / 2, screen.x / 2);
      }
    }
  }
}

TEST_F(LevelControls, TheLevelDecidesWhichKnightsAreOffered) {
  for (const auto& [max, offered] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{4, 4}}) {
    SCOPED_TRACE("buttonsMaxUnitBuild " + std::to_string(max));
    load(std::string("option buttonsMaxUnitBuild=") + std::to_string(max) + "\n" + kTwoTeams);
    EXPECT_EQ(shown(controls->mainButtonsUnits), max > 0);
    const Ref<GameObject>* levels[] = {&controls->unitsButtonsUnit1, &controls->unitsButtonsUnit2,
                                       &controls->unitsButtonsUnit3, &controls->unitsButtonsUnit4};
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(levels[level - 1]->get()->activeSelf(), level <= offered);
  }
}

TEST_F(LevelControls, MoneyEqualToThePriceAffordsIt) {
  load(kTwoTeams);
  City* capital = City::getCityByPosition(0, 0);
  capital->money = 10;  // a level-1 knight's price
  controls->refreshButtonState(capital);
  EXPECT_EQ(buyMark(controls->buttonUnit1), controls->buttonBuy);
  EXPECT_EQ(buyMark(controls->buttonUnit2), controls->buttonNoMoney);
  capital->money = 9;
  controls->refreshButtonState(capital);
  EXPECT_EQ(buyMark(controls->buttonUnit1), controls->buttonNoMoney);
}

TEST_F(LevelControls, ANegativeIncomeIsShownInRed) {
  load(kTwoTeams);
  City* capital = City::getCityByPosition(0, 0);
  capital->income = -2;
  controls->refreshButtonState(capital);
  EXPECT_EQ(controls->incomeText->get<Label>()->text, "-2");
  EXPECT_EQ(controls->incomeText->get<Label>()->color, controls->errorColor);
  capital->income = 0;
  controls->refreshButtonState(capital);
  EXPECT_EQ(controls->incomeText->get<Label>()->color, controls->defaultColor);
}

TEST_F(LevelControls, TheLandShareOverviewRoundsHalvesToEvenAndClosesUp) {
  load(kTwoTeams);
  auto entryText = [&](int team) { return controls->superiorityTeam[team - 1]->findChild("Text")->get<Label>()->text; };
  const struct {
    std::array<int, 8> counts;
    std::vector<std::pair<int, std::string>> shown;  // team and text, top to bottom
  } cases[] = {
      {{1, 0, 1, 1, 0, 0, 0, 0}, {{1, "33%"}, {3, "33%"}, {4, "33%"}}},
      {{1, 7, 0, 0, 0, 0, 0, 0}, {{1, "12%"}, {2, "88%"}}},
  };
  for (const auto& c : cases) {
    Area::areaAmountByTeam = c.counts;
    controls->setSuperiority();
    float y = 0;
    size_t next = 0;
    for (int team = 1; team <= 6; ++team) {
      GameObject* entry = controls->superiorityTeam[team - 1].get();
      const bool expected = next < c.shown.size() && c.shown[next].first == team;
      EXPECT_EQ(entry->activeSelf(), expected) << "team " << team;
      if (!expected) continue;
      EXPECT_EQ(entryText(team), c.shown[next].second);
      EXPECT_EQ(entry->get<UiRect>()->offset.y, y);  // 60 below the previous shown entry
      y += 60;
      ++next;
    }
  }
}

// A tutorial that forces a click: the back buttons do nothing meanwhile.
class ForcingTutorial : public PartOf<ForcingTutorial, Tutorial> {
 public:
  void triggerTutorial(Trigger) override {}
  void clickAt(int, int, ForceButtons) override {}
};

TEST_F(LevelControls, BackButtonsDoNothingWhileAClickIsForced) {
  load(kTwoTeams);
  controls->clickUnitsButton();
  ASSERT_TRUE(shown(controls->unitsPanel));
  ForcingTutorial& tutorial = engine.create("Tutorial").add<ForcingTutorial>();
  Tutorial::tutorial = &tutorial;
  tutorial.hasCurrentForceClickPosition = true;
  tutorial.currentForceClickButton = Tutorial::ForceButtons::BuyUnit1;
  controls->clickBackButtonFromUnit();
  EXPECT_TRUE(shown(controls->unitsPanel));
  tutorial.hasCurrentForceClickPosition = false;
  controls->clickBackButtonFromUnit();
  EXPECT_FALSE(shown(controls->unitsPanel));
  EXPECT_TRUE(shown(controls->mainPanel));
}

TEST_F(LevelControls, ChoosingAPurchaseTheProvinceCannotPayShowsTheNotice) {
  load(kTwoTeams);
  City::getCityByPosition(0, 0)->money = 5;
  controls->clickUnitsButton();
  controls->focusBuildUnit(1);
  EXPECT_TRUE(shown(controls->alertBox));
  EXPECT_EQ(controls->moneyText->get<Label>()->color, controls->errorColor);
  EXPECT_EQ(controls->detailCost->get<Label>()->text, "10");
  EXPECT_TRUE(engine.findAllByKind("Buildable Field").empty());
}

}  // namespace
}  // namespace ml::test
