#include "mapgen/battle_mode_ui.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui.h"
#include "mapgen/battle_mode.h"
#include "mapgen/battle_mode_panel.h"
#include "rules/level_board.h"

namespace ml {
namespace {

class BattlePanel : public ::testing::Test {
 protected:
  Engine engine;
  BattleMode* config = nullptr;

  void SetUp() override {
    GameObject& o = engine.create("BattleMode");
    o.setPersistent(true);
    config = &o.add<BattleMode>();
  }
  BattleModeUI& open() {
    BattleModeUI& ui = buildBattlePanel(nullptr);
    engine.frame(0);  // the panel starts
    return ui;
  }
  static void setType(BattleModeUI& ui, int row, int type) {
    ui.playerObjects[static_cast<size_t>(row)].playerDropdown->get<Dropdown>()->setValue(type);
  }
  static std::string error(BattleModeUI& ui) {
    return ui.errorText->activeSelf() ? ui.errorText->get<Label>()->text : "";
  }
  static bool fightEnabled(BattleModeUI& ui) { return ui.fightButton->get<Button>()->interactable; }
  static std::string text(const Ref<GameObject>& o) { return o->get<Label>()->text; }
};

TEST_F(BattlePanel, TwoShownRowsWithOneOffNeedAnotherPlayer) {
  BattleModeUI& ui = open();
  ui.playerAmountSlider->get<Slider>()->setValue(2);
  setType(ui, 0, BattleMode::kHuman);
  setType(ui, 1, BattleMode::kOff);
  setType(ui, 2, BattleMode::kComputer);  // hidden rows do not count
  EXPECT_EQ(error(ui), "There need to be 2 player.");
  EXPECT_FALSE(fightEnabled(ui));
  setType(ui, 1, BattleMode::kComputer);
  EXPECT_EQ(error(ui), "");
  EXPECT_TRUE(fightEnabled(ui));
}

TEST_F(BattlePanel, FivePlayersNeedAtLeastAnEightByEightMap) {
  BattleModeUI& ui = open();
  ui.playerAmountSlider->get<Slider>()->setValue(5);
  ui.mapSizeSlider->get<Slider>()->setValue(0);
  EXPECT_EQ(text(ui.mapSizeText), "6x6");
  EXPECT_EQ(error(ui), "With 5 player the map must be at least 8x8.");
  EXPECT_FALSE(fightEnabled(ui));
  ui.mapSizeSlider->get<Slider>()->setValue(1);
  EXPECT_EQ(text(ui.mapSizeText), "8x8");
  EXPECT_EQ(error(ui), "");
}

TEST_F(BattlePanel, ThePlayerAmountShowsRowsAndSizesTheBox) {
  BattleModeUI& ui = open();
  ui.playerAmountSlider->get<Slider>()->setValue(4);
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(ui.playerObjects[static_cast<size_t>(row)].playerBox->activeSelf(), row < 4);
  EXPECT_EQ(ui.battleModeBox->get<UiRect>()->size.y, 480);
}

TEST_F(BattlePanel, StartingHandsTheLevelItsPlayers) {
  BattleModeUI& ui = open();
  ui.playerAmountSlider->get<Slider>()->setValue(4);
  setType(ui, 0, BattleMode::kComputer);
  ui.playerObjects[0].difficultyDropdown->get<Dropdown>()->setValue(3);
  setType(ui, 1, BattleMode::kHuman);
  setType(ui, 2, BattleMode::kOff);
  setType(ui, 3, BattleMode::kComputer);
  Dropdown& expert = *ui.playerObjects[3].difficultyDropdown->get<Dropdown>();
  ASSERT_EQ(expert.options.size(), 5u);
  EXPECT_EQ(expert.options[4], "Expert");
  expert.setValue(4);
  EXPECT_EQ(ui.playerObjects[3].unitImage->get<Picture>()->picture, "knight4");  // the strongest knight's look
  ui.startBattle();
  ASSERT_EQ(config->playerObjects.size(), 4u);
  LevelBoard& level = engine.create("Level").add<LevelBoard>();
  config->setConfigToLevelBoard();
  EXPECT_EQ(level.playerType,
            (std::vector<LevelBoard::PlayerType>{LevelBoard::PlayerType::Computer, LevelBoard::PlayerType::Human,
                                                 LevelBoard::PlayerType::Off, LevelBoard::PlayerType::Computer}));
  EXPECT_EQ(level.playerDifficultyLevel, (std::vector<int>{4, 1, 1, 5}));
  EXPECT_EQ(engine.sceneLoadPending(), true);
}

TEST_F(BattlePanel, ReopeningOffersTheLastSettings) {
  config->mapSize = 14;
  config->landSize = 70;
  config->mapStyle = "continent";
  config->addPlayer(BattleMode::kHuman, 0);
  config->addPlayer(BattleMode::kComputer, 2);
  BattleModeUI& ui = open();
  EXPECT_EQ(text(ui.mapSizeText), "14x14");
  EXPECT_EQ(text(ui.landSizeText), "70%");
  EXPECT_EQ(ui.mapStyleValue, "continent");
  EXPECT_EQ(ui.mapStyleContinent->get<Picture>()->picture, ui.buttonSelected);
  EXPECT_EQ(text(ui.playerAmountText), "2");
  EXPECT_EQ(ui.playerObjects[1].difficultyDropdown->get<Dropdown>()->value, 2);
  EXPECT_TRUE(config->playerObjects.empty());  // filled again when the battle starts
}

TEST_F(BattlePanel, ALandSizeBeyondTheLastStepLeavesTheText) {
  BattleModeUI& ui = open();
  const std::string before = text(ui.landSizeText);
  ui.landSizeChange(9);
  EXPECT_EQ(text(ui.landSizeText), before);
}

}  // namespace
}  // namespace ml
