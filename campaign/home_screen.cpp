#include "campaign/home_screen.h"

#include "campaign/back_key.h"
#include "campaign/cover_screen.h"
#include "campaign/home.h"
#include "campaign/menu_controls.h"
#include "campaign/resume_offer.h"
#include "engine/services.h"
#include "mapgen/battle_mode_panel.h"
#include "mapgen/battle_mode_ui.h"

namespace ml {

namespace {
using namespace menu;

const Color kCardFace = Color::rgb(104, 86, 66);
const Color kTitleBox = Color::rgb(34, 28, 24, 0.82f);
constexpr float kColumnWidth = 600, kColumnHeight = 544;

// A panel's line of text, `y` below the top of its box.
void line(GameObject& box, const std::string& name, float y, const std::string& content, float px = 19,
          Color color = kDimText) {
  const float width = box.get<UiRect>()->size.x - 40;
  text(&box, name, topCentre(y, {width, 28}), content, px, color);
}

// Two buttons side by side at the bottom of a box: the first one the action, the second the way back.
void answerButtons(GameObject& box, const std::string& yesName, const std::string& yes, std::function<void()> onYes,
                   const std::string& noName, const std::string& no, std::function<void()> onNo) {
  button(&box, yesName, {{0.5f, 1}, {1, 1}, {-8, -22}, {196, 56}}, yes, std::move(onYes), 20, kPrimaryFace);
  button(&box, noName, {{0.5f, 1}, {0, 1}, {8, -22}, {196, 56}}, no, std::move(onNo), 20);
}

void closeButton(GameObject& box, const std::string& name, std::function<void()> onClick) {
  button(&box, name, {{1, 0}, {1, 0}, {-8, 6}, {40, 40}}, "\u2715", std::move(onClick), 19);
}

void mapCard(Home& home, GameObject& panel, int map, const MapCard& card) {
  const size_t i = static_cast<size_t>(map - 1);
  GameObject& o = button(
      &panel, "MapCard" + std::to_string(map), topLeft({map == 1 ? 0.f : 300.f, 0}, {284, 236}), "",
      [&home, map] { home.selectMap(map); }, 20, kCardFace);
  home.mapsDialogBox[i] = &o;
  image(&o, "MapImage", topCentre(10, {134, 134}), card.picture);
  text(&o, "MapName", topCentre(148, {260, 32}), card.title, 23);
  home.mapsVictoryIcon[i] = &image(&o, "VictoryIcon", {{0.5f, 1}, {1, 1}, {-8, -16}, {32, 32}}, "icon-flag");
  home.levelCompletedText[i] =
      &text(&o, "Progress", {{0.5f, 1}, {0, 1}, {4, -14}, {90, 36}}, "0/40", 23, kText, Label::Align::Left)
           .gameObject();
}

void settingsPanel(Home& home, GameObject& root) {
  GameObject& b = modal(&root, "configuration", {470, 380}, home.configuration, "Settings");
  text(&b, "VolumeTitle", topLeft({34, 66}, {200, 26}), "Volume", 19, kDimText, Label::Align::Left);
  GameObject& icon = image(&b, "volumeImage", {{0, 0}, {0.5f, 0.5f}, {58, 118}, {34, 34}}, "volume-3");
  home.volumeImage = &icon;
  GameObject& slider = ui::element(&b, "volumeSlider", topLeft({96, 101}, {340, 34}), true);
  Slider& s = slider.add<Slider>();
  s.minValue = 0, s.maxValue = 1, s.value = 1;
  s.onValueChanged = [&home](float v) { home.setVolume(v); };
  home.volumeSlider = &slider;

  auto checkbox = [&](const std::string& name, float y, const std::string& caption, std::function<void(bool)> changed) {
    GameObject& row = ui::element(&b, name, topLeft({34, y}, {400, 40}), true);
    Toggle& t = row.add<Toggle>();
    t.isOn = true;
    t.onValueChanged = std::move(changed);
    Toggle* toggle = &t;
    row.add<Button>().onClick = [toggle] { toggle->setIsOn(!toggle->isOn); };
    text(&row, "Caption", topLeft({54, 0}, {346, 40}), caption, 20, kText, Label::Align::Left);
    return &row;
  };
  home.animationCheckbox = checkbox("animationCheckbox", 166, "Flying coins, shields and swords",
                                    [&home](bool on) { home.setAnimation(on); });
  home.followCameraCheckbox = checkbox("followCameraCheckbox", 220, "The view follows the computer's moves",
                                       [&home](bool on) { home.setCameraFollow(on); });
  button(
      &b, "ConfigurationDone", {{0.5f, 1}, {0.5f, 1}, {0, -22}, {220, 56}}, "Done",
      [&home] { home.showConfiguration(false); }, 21, kPrimaryFace);
}

void optionsPanel(Home& home, GameObject& root) {
  // A build without a store page has nothing to rate: it offers no such entry.
  const bool rating = !Engine::current().services().app.storeAddress.empty();
  const std::pair<const char*, std::pair<const char*, std::function<void()>>> entries[] = {
      {"RestartMapButton", {"Start the map again", [&home] { home.newGame(); }}},
      {"CreditsButton", {"Credits", [&home] { home.showCredits(true); }}},
      {"FeedbackButton", {"Feedback", [&home] { home.toggleFeedbackPanel(); }}},
      {"BugReportButton", {"Report a bug", [&home] { home.toggleBugReport(); }}},
      {"RateButton", {"Rate the game", [&home] { home.gotoRating(); }}},
      {"PrivacyButton", {"Privacy policy", [&home] { home.gotoPrivacyPolicy(); }}},
  };
  const float rows = rating ? 6 : 5;
  GameObject& b = modal(&root, "options", {380, 160 + rows * 60}, home.options, "More");
  float y = 68;
  for (const auto& [name, entry] : entries) {
    if (!rating && std::string(name) == "RateButton") continue;
    button(&b, name, topCentre(y, {310, 52}), entry.first, entry.second, 20);
    y += 60;
  }
  button(
      &b, "OptionsClose", {{0.5f, 1}, {0.5f, 1}, {0, -18}, {220, 52}}, "Close", [&home] { home.showOptions(false); },
      20, kPrimaryFace);
}

void smallPanels(Home& home, GameObject& root) {
  GameObject& credits = modal(&root, "credits", {480, 330}, home.credits, "Credits");
  line(credits, "Line1", 70, "Marchlands, a game of provinces and knights", 20, kText);
  line(credits, "Line2", 106, "Code, pictures and sounds: the Marchlands makers");
  line(credits, "Line3", 136, "Letters: the DejaVu Sans typeface");
  line(credits, "Line4", 172, "Thank you for playing!", 20, kGold);
  button(
      &credits, "CreditsClose", {{0.5f, 1}, {0.5f, 1}, {0, -22}, {220, 56}}, "Close",
      [&home] { home.showCredits(false); }, 20, kPrimaryFace);

  GameObject& feedback = modal(&root, "feedbackPanel", {500, 300}, home.feedbackPanel, "Welcome to Marchlands!");
  line(feedback, "Line1", 70, "The game is young and still growing.");
  line(feedback, "Line2", 100, "Tell us what you like and what could be better:");
  line(feedback, "Line3", 130, "every message is read.");
  answerButtons(
      feedback, "GiveFeedbackButton", "Give feedback", [&home] { home.gotoFeedback(); }, "FeedbackLater", "Later",
      [&home] { home.toggleFeedbackPanel(); });

  GameObject& bug = modal(&root, "bugReportPanel", {500, 300}, home.bugReportPanel, "Found a bug?");
  line(bug, "Line1", 70, "Tell us on the website what happened");
  line(bug, "Line2", 100, "and what you expected instead;");
  line(bug, "Line3", 130, "the steps that lead to it help most.");
  answerButtons(
      bug, "ReportBugButton", "Open the website", [&home] { home.gotoFeedback(); }, "BugReportClose", "Close",
      [&home] { home.toggleBugReport(); });

  GameObject& dialog = modal(&root, "dialogBox", {480, 270}, home.dialogBox, "Start this map again?");
  line(dialog, "Line1", 72, "Every level of this map starts afresh;");
  line(dialog, "Line2", 102, "your progress on it is lost.");
  answerButtons(
      dialog, "ClearGameButton", "Start again", [&home] { home.clearGame(); }, "KeepPlayingButton", "Keep playing",
      [&home] { home.hideDialogBox(); });
}

void battlePanel(Home& home, GameObject& root) {
  GameObject& shade = cover(&root, "battleModePanel", true);
  Picture& dim = shade.add<Picture>();
  dim.picture = "panel";
  dim.color = kShade;
  home.battleModePanel = &shade;
  BattleModeUI& ui = buildBattlePanel(&shade);
  ui.errorColor = Color::rgb(255, 128, 104);
  closeButton(ui.gameObject(), "BattleClose", [&home] { home.toggleBattleModePanel(); });
}
}  // namespace

void HomeScreen::build(Engine& engine, const MapCard& map1, const MapCard& map2) {
  (void)engine;
  GameObject& root = cover(nullptr, "HomeScreen", false);
  Home& home = root.add<Home>();
  root.add<BackKey>();

  GameObject& background = image(&root, "Background", {}, "home-background");
  background.add<CoverScreen>();

  GameObject& column =
      ui::element(&root, "Menu", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kColumnWidth, kColumnHeight}}, false);
  GameObject& title = box(&column, "TitleBox", topCentre(0, {560, 104}), kTitleBox);
  title.get<UiRect>()->blocksPointer = false;
  text(&title, "Title", topCentre(6, {540, 66}), "Marchlands", 60, kGold);
  text(&title, "Tagline", topCentre(70, {540, 26}), "Take the land, one province at a time", 19, kDimText);

  GameObject& islands = ui::element(&column, "islandsPanel", topCentre(124, {584, 272}), false);
  home.islandsPanel = &islands;
  mapCard(home, islands, 1, map1);
  mapCard(home, islands, 2, map2);
  // Map 2's rule, on a box of its own so that it reads over any part of the landscape.
  GameObject& rule = box(&islands, "Map2Text", topCentre(244, {500, 28}), kTitleBox);
  rule.get<UiRect>()->blocksPointer = false;
  text(&rule, "Text", topLeft({0, 0}, {500, 28}), "For seasoned rulers: hold four fifths of the land to win", 17,
       kGold);
  home.map2Text = &rule;

  home.continueButton = &button(
      &column, "ContinueButton", topCentre(406, {330, 70}), "Continue", [&home] { home.continueGame(); }, 28,
      kPrimaryFace);
  home.newGameButton = &button(
      &column, "NewGameButton", topCentre(406, {330, 70}), "New game", [&home] { home.newGame(); }, 28, kPrimaryFace);
  button(
      &column, "BattleButton", {{0.5f, 0}, {0.5f, 0}, {-196, 490}, {184, 54}}, "Battle",
      [&home] { home.toggleBattleModePanel(); }, 21);
  button(
      &column, "SettingsButton", {{0.5f, 0}, {0.5f, 0}, {0, 490}, {184, 54}}, "Settings",
      [&home] { home.showConfiguration(true); }, 21);
  button(
      &column, "OptionsButton", {{0.5f, 0}, {0.5f, 0}, {196, 490}, {184, 54}}, "More",
      [&home] { home.toggleOptions(); }, 21);

  GameObject& medals = ui::element(&root, "medals", topLeft({16, 16}, {144, 68}), false);
  image(&medals, "Medal1", topLeft({0, 0}, {68, 68}), "medal-empty");
  image(&medals, "Medal2", topLeft({76, 0}, {68, 68}), "medal-empty");
  medals.setActive(false);
  home.medals = &medals;
  GameObject& version = box(&root, "VersionBox", {{1, 1}, {1, 1}, {-10, -10}, {150, 30}}, Color::rgb(34, 28, 24, 0.7f));
  version.get<UiRect>()->blocksPointer = false;
  home.versionText = &text(&version, "versionText", topLeft({0, 0}, {150, 30}), "", 15, kDimText).gameObject();

  // The panels, over everything else; the later ones open over the earlier ones.
  optionsPanel(home, root);
  settingsPanel(home, root);
  smallPanels(home, root);
  battlePanel(home, root);
  home.resumeOffer = &ResumeOffer::build(root);
  for (const Ref<GameObject>* panel : {&home.options, &home.configuration, &home.credits, &home.feedbackPanel,
                                       &home.bugReportPanel, &home.dialogBox, &home.battleModePanel})
    (*panel)->setActive(false);
}

}  // namespace ml
