#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "campaign/campaign_fixture.h"
#include "mapgen/battle_code.h"
#include "mapgen/battle_mode_ui.h"

namespace ml::test {
namespace {

class HomeTest : public CampaignFixture {
 protected:
  void SetUp() override {
    CampaignFixture::SetUp();
    data->feedbackInfoShown = true;  // not the first start (one test is)
    for (const char* scene : {"Map2", "BattleLevel"}) engine.registerScene(scene, [](Engine&) {});
  }
  // Presses a shown button through the pointer, where a player taps it.
  void press(const std::string& name) {
    GameObject* control = engine.findByName(name);
    ASSERT_TRUE(control) << name << " is not shown";
    const ScreenRect r = screenRectOf(*control);
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    ASSERT_EQ(controlAt(centre), control) << name << " is covered";
    engine.input().queuePointerDown(centre);
    engine.input().queuePointerUp(centre);
    frame();
  }
  static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  std::string text(const Ref<GameObject>& o) { return o->get<Label>()->text; }
  std::string pictureOf(const Ref<GameObject>& o) { return o->get<Picture>()->picture; }
  // The progress as the next run reads it from the file.
  DataManager reread() {
    DataManager again = *data;
    again.map1CompletedLevels = {-1};
    again.map2CompletedLevels = {-1};
    again.load();
    return again;
  }
};

TEST_F(HomeTest, AMapWithoutCompletedLevelsOffersANewGameThatStartsAtOnce) {
  open("Home");
  EXPECT_TRUE(shown(home().newGameButton));
  EXPECT_FALSE(shown(home().continueButton));
  EXPECT_EQ(text(home().versionText), "Version " + engine.services().app.version);
  press("NewGameButton");  // no question first: the map opens
  EXPECT_EQ(engine.sceneName(), "MapOwn");
  EXPECT_EQ(data->map1CurrentLevelId, 1);
}

TEST_F(HomeTest, StartingAMapAgainAsksFirstAndLeavesTheOtherMapAlone) {
  data->map1CompletedLevels = {1, 2, 3};
  data->map1CurrentLevelId = 4;
  data->map2CompletedLevels = {1, 2};
  data->map2CurrentLevelId = 3;
  open("Home");
  EXPECT_TRUE(shown(home().continueButton));
  press("MapCard2");
  EXPECT_EQ(board->mapId, 2);
  EXPECT_EQ(pictureOf(home().mapsDialogBox[1]), "button-selected");
  EXPECT_EQ(pictureOf(home().mapsDialogBox[0]), "button");
  EXPECT_TRUE(shown(home().map2Text));
  EXPECT_EQ(reread().map2CurrentLevelId, 3);
  press("OptionsButton");
  press("RestartMapButton");
  EXPECT_TRUE(shown(home().dialogBox));
  press("KeepPlayingButton");
  EXPECT_FALSE(shown(home().dialogBox));
  EXPECT_EQ(data->map2CompletedLevels.size(), 2u);
  press("RestartMapButton");
  press("ClearGameButton");
  EXPECT_EQ(engine.sceneName(), "Map2");
  const DataManager saved = reread();
  EXPECT_TRUE(saved.map2CompletedLevels.empty());
  EXPECT_EQ(saved.map2CurrentLevelId, 1);
  EXPECT_EQ(saved.map1CompletedLevels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(saved.map1CurrentLevelId, 4);
}

TEST_F(HomeTest, ACompletedCampaignShowsItsProgressItsCheckAndItsMedal) {
  for (int level = 1; level <= 34; ++level) data->map1CompletedLevels.push_back(level);
  data->map2CompletedLevels = {1, 2, 3};
  open("Home");
  EXPECT_EQ(text(home().levelCompletedText[0]), "34/40");
  EXPECT_EQ(text(home().levelCompletedText[1]), "3/40");
  EXPECT_EQ(pictureOf(home().mapsVictoryIcon[0]), "icon-check");
  EXPECT_EQ(pictureOf(home().mapsVictoryIcon[1]), "icon-flag");
  EXPECT_TRUE(shown(home().medals));
  EXPECT_EQ(home().medals->findChild("Medal1")->get<Picture>()->picture, "medal1");
  EXPECT_EQ(home().medals->findChild("Medal2")->get<Picture>()->picture, "medal-empty");
  EXPECT_FALSE(shown(home().map2Text));

  data->map1CompletedLevels = {1, 2};
  data->map2CompletedLevels = {33};
  open("Home");
  EXPECT_TRUE(shown(home().medals));
  EXPECT_EQ(home().medals->findChild("Medal2")->get<Picture>()->picture, "medal2");
  data->map2CompletedLevels = {};
  open("Home");
  EXPECT_FALSE(shown(home().medals));
}

TEST_F(HomeTest, TheVolumeIconFollowsTheVolumeInFourSteps) {
  open("Home");
  const struct {
    float volume;
    const char* icon;
    float width;
  } cases[] = {{0, "volume-0", 17},     {0.0001f, "volume-0", 17}, {0.2f, "volume-1", 13},  {0.35f, "volume-1", 13},
               {0.36f, "volume-2", 15}, {0.65f, "volume-2", 15},   {0.66f, "volume-3", 17}, {1, "volume-3", 17}};
  for (const auto& c : cases) {
    home().setVolume(c.volume);
    EXPECT_EQ(pictureOf(home().volumeImage), c.icon) << c.volume;
    EXPECT_FLOAT_EQ(home().volumeImage->get<UiRect>()->size.x, c.width * Home::kVolumeIconScale) << c.volume;
    EXPECT_FLOAT_EQ(board->configurationVolume, c.volume);
  }
  home().setVolume(0.5f);
  EXPECT_NEAR(engine.services().mixer.volumeDb(), 20 * std::log10(0.5), 1e-4);
  home().setVolume(0);
  EXPECT_FLOAT_EQ(engine.services().mixer.volumeDb(), -80) << "silence, not minus infinity";
}

TEST_F(HomeTest, TheSettingsAreShownAsTheyAreAndKeptWhenThePanelCloses) {
  board->configurationVolume = 0.35f;
  board->configurationCameraFollow = false;
  open("Home");
  press("SettingsButton");
  EXPECT_FLOAT_EQ(home().volumeSlider->get<Slider>()->value, 0.35f);
  EXPECT_FALSE(home().followCameraCheckbox->get<Toggle>()->isOn);
  EXPECT_TRUE(home().animationCheckbox->get<Toggle>()->isOn);
  press("animationCheckbox");
  press("followCameraCheckbox");
  EXPECT_FALSE(board->configurationShowAnimation);
  EXPECT_TRUE(board->configurationCameraFollow);
  // Dragging the slider's knob to its left end turns the sound off.
  const ScreenRect r = screenRectOf(*home().volumeSlider);
  engine.input().queuePointerDown({r.x + r.w / 2, r.y + r.h / 2});
  frame();
  engine.input().queuePointerMove({r.x - 50, r.y + r.h / 2});
  frame();
  engine.input().queuePointerUp({r.x - 50, r.y + r.h / 2});
  frame();
  EXPECT_FLOAT_EQ(board->configurationVolume, 0);
  EXPECT_EQ(pictureOf(home().volumeImage), "volume-0");
  home().setVolume(0.35f);
  press("ConfigurationDone");
  EXPECT_FALSE(shown(home().configuration));
  board->configurationVolume = 1;
  board->configurationShowAnimation = true;
  data->load();
  EXPECT_FLOAT_EQ(board->configurationVolume, 0.35f);
  EXPECT_FALSE(board->configurationShowAnimation);
  EXPECT_TRUE(board->configurationCameraFollow);
}

TEST_F(HomeTest, ReturningFromABattleOpensTheBattlePanelOnce) {
  board->lastGameWasBattleMode = true;
  board->adsDayCounter = 3;
  open("Home");
  EXPECT_TRUE(shown(home().battleModePanel));
  EXPECT_FALSE(board->lastGameWasBattleMode);
  EXPECT_TRUE(logged("AdsDayCounter3"));
  press("BattleClose");
  EXPECT_FALSE(shown(home().battleModePanel));
  open("Home");
  EXPECT_FALSE(shown(home().battleModePanel));
}

TEST_F(HomeTest, TheBattlePanelIsUsedThroughItsControlsAndStartsTheBattle) {
  open("Home");
  press("BattleButton");
  frame();  // the panel starts when it is first shown
  const BattleModeUI& ui = *engine.findParts<BattleModeUI>().front();
  EXPECT_EQ(text(ui.mapSizeText), "10x10");
  press("mapSizeSliderMore");
  EXPECT_EQ(text(ui.mapSizeText), "12x12");
  press("mapStyleContinent");
  EXPECT_EQ(pictureOf(ui.mapStyleContinent), "button-selected");
  EXPECT_EQ(pictureOf(ui.mapStyleIsland), "button");
  press("playerAmountSliderLess");  // two players: the human and one computer
  EXPECT_EQ(text(ui.playerAmountText), "2");
  press("fightButton");
  EXPECT_TRUE(board->lastGameWasBattleMode);
  EXPECT_EQ(engine.sceneName(), "BattleLevel");
  const BattleMode& battle = *BattleMode::battleMode;
  EXPECT_EQ(battle.mapSize, 12);
  EXPECT_EQ(battle.mapStyle, "continent");
  ASSERT_EQ(battle.playerObjects.size(), 2u);
  EXPECT_EQ(battle.playerObjects[0].playerType, BattleMode::kHuman);
}

// The panel shows the battle's code, which follows its settings; a code typed there sets the
// panel and the map's seed, and a mistyped one is refused with the reason.
TEST_F(HomeTest, TheBattlePanelShowsTheBattlesCodeAndTakesATypedOne) {
  open("Home");
  press("BattleButton");
  frame();
  BattleModeUI& ui = *engine.findParts<BattleModeUI>().front();
  auto codeShown = [&] { return text(Ref<GameObject>(ui.codeField->findChild("Label"))); };
  EXPECT_FALSE(codeShown().empty());
  EXPECT_EQ(codeShown(), ui.code());
  EXPECT_EQ(BattleCode::parse(ui.code()).mapSize, 10);
  press("mapSizeSliderMore");
  EXPECT_EQ(BattleCode::parse(codeShown()).mapSize, 12) << "the code follows the settings";
  const uint32_t seed = ui.mapSeed;
  press("newMapButton");
  EXPECT_NE(ui.mapSeed, seed);

  BattleCode wanted;
  wanted.mapSize = 16;
  wanted.mapStyle = "island";
  wanted.landSize = 60;
  wanted.players = {
      {BattleMode::kHuman, 0}, {BattleMode::kOff, 0}, {BattleMode::kComputer, 3}, {BattleMode::kComputer, 0}};
  wanted.seed = 777;
  auto type = [&](const std::string& letters) {
    press("codeField");
    for (char c : letters) engine.input().queueKeyDown(c == '-' ? "Minus" : std::string(1, c));
    engine.input().queueKeyDown("Enter");
    frame();
  };
  std::string typo = wanted.text();
  typo[4] = typo[4] == '7' ? '8' : '7';
  type(typo);
  EXPECT_NE(text(ui.errorText).find("mistyped"), std::string::npos) << text(ui.errorText);
  EXPECT_NE(text(ui.errorText).find(typo), std::string::npos) << "the reason names what was typed";
  EXPECT_EQ(BattleCode::parse(ui.code()).mapSize, 12) << "a mistyped code changes nothing";
  EXPECT_EQ(codeShown(), ui.code()) << "the field shows the code of the battle that Fight starts";

  type(wanted.text());
  EXPECT_EQ(ui.code(), wanted.text());
  EXPECT_EQ(text(ui.mapSizeText), "16x16");
  EXPECT_EQ(text(ui.playerAmountText), "4");
  press("fightButton");
  const BattleMode& battle = *BattleMode::battleMode;
  EXPECT_EQ(battle.mapSeed, 777u);
  EXPECT_EQ(BattleCode::of(battle).text(), wanted.text());
}

// A player without keys (a finger on a phone) is asked for the code by the device, starting
// from the panel's own code; an answer sets the panel, a mistyped one is refused, giving up
// leaves it as it was. With keys, the field takes the typing as before.
TEST_F(HomeTest, TheBattlePanelAsksAPlayerWithoutKeysForTheCode) {
  open("Home");
  press("BattleButton");
  frame();
  BattleModeUI& ui = *engine.findParts<BattleModeUI>().front();
  TextEntry& entry = engine.services().textEntry;
  std::vector<std::string> asked;
  std::optional<std::string> answer;
  entry.setAsk([&](const std::string&, const std::string& text) {
    asked.push_back(text);
    return answer;
  });
  entry.reportKeys(false);
  BattleCode wanted = BattleCode::parse(ui.code());
  wanted.mapSize = 14;
  wanted.seed = 4242;
  std::string typo = wanted.text();
  typo[4] = typo[4] == '7' ? '8' : '7';
  const struct {
    std::optional<std::string> answer;
    std::string code;  // the panel's code after it
    bool refused;
  } cases[] = {{std::nullopt, ui.code(), false}, {typo, ui.code(), true}, {wanted.text(), wanted.text(), false}};
  for (const auto& c : cases) {
    const std::string before = ui.code();
    answer = c.answer;
    press("codeField");
    frame();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), before) << "the question starts from the panel's code";
    EXPECT_FALSE(ui.editingCode);
    EXPECT_EQ(ui.code(), c.code);
    EXPECT_EQ(text(Ref<GameObject>(ui.codeField->findChild("Label"))), c.code);
    EXPECT_EQ(text(ui.errorText).find("mistyped") != std::string::npos, c.refused) << text(ui.errorText);
  }
  entry.reportKeys(true);
  press("codeField");
  EXPECT_TRUE(ui.editingCode) << "with keys, the field is typed in";
  EXPECT_EQ(asked.size(), 3u);
  entry.setAsk(nullptr);
}

TEST_F(HomeTest, TheFirstStartOpensTheFeedbackPanelOnceAndRemembersIt) {
  data->feedbackInfoShown = false;
  board->playedLevelInRow = 5;
  open("Home");
  EXPECT_TRUE(shown(home().feedbackPanel));
  EXPECT_EQ(board->playedLevelInRow, 0);
  EXPECT_TRUE(reread().feedbackInfoShown);
  press("FeedbackLater");
  open("Home");
  EXPECT_FALSE(shown(home().feedbackPanel));
}

TEST_F(HomeTest, TheLinksOpenTheWebsitesPagesAndTheStorePageWhenThereIsOne) {
  AppInfo& app = engine.services().app;
  app.identifier = "org.example.marchlands";
  app.websiteHost = "play.example.org";
  app.storeAddress = "";
  engine.services().configure();
  open("Home");
  press("OptionsButton");
  press("PrivacyButton");
  EXPECT_FALSE(engine.findByName("RateButton")) << "no store page to rate on";
  home().gotoRating();
  press("FeedbackButton");
  press("GiveFeedbackButton");
  EXPECT_EQ(engine.services().links.opened(), (std::vector<std::string>{"https://play.example.org/privacy-policy-app/",
                                                                        "https://play.example.org/#feedback"}));
  EXPECT_TRUE(logged("org.example.marchlands"));
  EXPECT_TRUE(logged("No store address is configured: the store page of org.example.marchlands stays closed"));
  app.storeAddress = "https://store.example.net/app/";
  engine.services().configure();
  open("Home");
  press("OptionsButton");
  press("RateButton");
  EXPECT_EQ(engine.services().links.opened().back(), "https://store.example.net/app/org.example.marchlands");
}

TEST_F(HomeTest, BackClosesThePanelOnTopOneAtATime) {
  open("Home");
  press("OptionsButton");
  press("CreditsButton");
  EXPECT_EQ(home().openPanels(), (std::vector<std::string>{"islands", "options", "credits"}));
  engine.input().queueKeyDown("Escape");  // the key is the same as back()
  engine.input().queueKeyUp("Escape");
  frame();
  EXPECT_EQ(home().openPanels(), (std::vector<std::string>{"islands", "options"}));
  EXPECT_TRUE(home().back());
  EXPECT_FALSE(home().back());
  EXPECT_EQ(engine.sceneName(), "Home");
}

TEST_F(HomeTest, WithoutTheObjectsOfTheWholeRunTheMenuOpensPreloadFirst) {
  engine.destroy(data->gameObject());
  open("Home");
  frame();
  EXPECT_EQ(engine.sceneName(), "preload");
}

}  // namespace
}  // namespace ml::test
