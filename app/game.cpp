#include "app/game.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "ai/computer_player.h"
#include "app/battle_settings.h"
#include "app/command_line.h"
#include "app/replay/match_recorder.h"
#include "app/scenes/camera_framing.h"
#include "app/scenes/level_controls.h"
#include "app/scenes/player_notice.h"
#include "app/scenes/window_shortcuts.h"
#include "campaign/campaign_map_file.h"
#include "campaign/campaign_map_scene.h"
#include "campaign/home_screen.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "formats/content_file.h"
#include "mapgen/battle_code.h"
#include "mapgen/battle_map_scene.h"
#include "mapgen/battle_mode.h"
#include "presentation/camera_control.h"
#include "rules/board_content.h"
#include "rules/button_control.h"
#include "rules/computer_pace.h"
#include "rules/data_manager.h"
#include "rules/game_board.h"
#include "rules/level_board.h"
#include "rules/level_file.h"
#include "rules/level_scene.h"
#include "rules/level_snapshot.h"
#include "rules/match_history.h"
#include "tutorial/tutorial_scene.h"

namespace ml {

namespace {
GameOptions g_options;
std::string g_firstScene;
std::vector<CampaignMapFile> g_maps;
std::optional<BattleSettings> g_firstBattle;

void addCamera(Engine& engine) {
  GameObject& camera = engine.create("Main Camera");
  camera.setPosition({0, 0, -10});
  camera.add<Camera>().orthographicSize = 6;
  CameraControl& control = camera.add<CameraControl>();
  if (ButtonControl* controls = ButtonControl::buttonControl.get()) control.menuPanel = controls->menuPanel;
  camera.add<CameraFraming>();  // after the control's own centring: it makes room for the bars
}

// The objects every level scene has besides its board.
void finishLevelScene(Engine& engine) {
  engine.create("Computer").add<ComputerPlayer>();
  engine.create("MatchHistory").add<MatchHistory>();
  buildLevelControls(engine);
  addCamera(engine);
}

void everyTeamAComputer(LevelBoard& level) {
  level.playerType.assign(6, LevelBoard::PlayerType::Computer);
  if (g_options.firstTeamStrength <= 0) return;
  if (level.playerDifficultyLevel.empty()) level.playerDifficultyLevel.push_back(0);
  level.playerDifficultyLevel[0] = g_options.firstTeamStrength;
}

// A campaign level's scene is named "Map<m>Level<n>": starting it plays level n of map m.
// Returns whether the scene is a campaign level.
bool takeLevelNumberFrom(const std::string& scene) {
  int map = 0, number = 0;
  if (std::sscanf(scene.c_str(), "Map%dLevel%d", &map, &number) != 2 || map < 1 || number < 1) return false;
  if (GameBoard* board = GameBoard::gameboard.get()) board->mapId = map;
  if (DataManager* progress = DataManager::dataManager.get()) progress->setCurrentLevelIdByMap(map, number);
  return true;
}

void buildLevel(Engine& engine, const LevelFile& level) {
  MatchRecorder::atLevelBuild(engine, g_options.recordMatches);
  const bool campaign = takeLevelNumberFrom(engine.sceneName());
  LevelBoard& board = LevelScene::buildBoard(engine, level, g_options.assetsDir);
  board.levelName = engine.sceneName();
  board.countsForCampaign = campaign;
  if (g_options.computersOnly) {
    everyTeamAComputer(board);
  } else {  // a tutorial teaches a player; a computer playing team 1 needs none
    const GameBoard* game = GameBoard::gameboard.get();
    const DataManager* progress = DataManager::dataManager.get();
    const int map = game ? game->mapId : 0;
    TutorialScene::build(engine, level, map, progress ? progress->getCurrentLevelIdByMap(map) : 0);
  }
  finishLevelScene(engine);
}

// A battle that resumes takes back the settings and map seed of its code, before its recording
// notes them: played again, it is drawn from them on its own map.
void takeResumedBattlesCode() {
  LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get();
  BattleMode* battle = BattleMode::battleMode.get();
  if (!snapshot || !battle || !snapshot->battleToResume) return;
  const std::string code = snapshot->battleCode.text();
  if (code.empty()) return;
  try {
    BattleCode::parse(code).applyTo(*battle);
    snapshot->battleCode.keep(code);
  } catch (const BattleCodeError& e) {
    snapshot->battleCode.setAside(std::string("holds no battle's code (") + e.what() + ")");
  }
}

void buildBattle(Engine& engine) {
  takeResumedBattlesCode();
  MatchRecorder::atLevelBuild(engine, g_options.recordMatches);
  LevelFile empty;
  empty.isBattleScene = true;
  LevelBoard& level = LevelScene::buildBoard(engine, empty, g_options.assetsDir);
  createMapBuilder(engine, BoardContent::tileset(g_options.assetsDir));
  level.battleSetup = [](LevelBoard&) {
    // A battle left earlier comes back on its own board.
    if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get();
        snapshot && snapshot->battleToResume && !snapshot->battleToResume->floor.empty()) {
      if (snapshot->battleToResume->layBattleFloor()) return;
      snapshot->battleToResume.reset();
      snapshot->setAside("holds no battle's board");  // and a new battle is drawn
    }
    if (BattleMode* battle = BattleMode::battleMode.get()) {
      battle->generateMap();
      battle->setConfigToLevelBoard();
      if (g_options.computersOnly)
        for (auto& type : LevelBoard::levelBoard->playerType)
          if (type == LevelBoard::PlayerType::Human) type = LevelBoard::PlayerType::Computer;
      // Kept beside the level, to draw the same map again after a later run resumes it.
      if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get())
        snapshot->battleCode.keep(battle->mapSeed ? BattleCode::of(*battle).text() : "");
    }
  };
  finishLevelScene(engine);
}

void buildPreload(Engine& engine) {
  if (!GameBoard::gameboard) {
    GameBoard& board = LevelScene::buildPersistentObjects(engine, g_options.assetsDir);
    if (!g_options.watchable) {
      board.configurationCameraFollow = false;
      board.configurationShowAnimation = false;
    }
    GameObject& keys = engine.create("WindowShortcuts");
    keys.setPersistent(true);
    keys.add<WindowShortcuts>();
    GameObject& notices = engine.create("PlayerNotices");
    notices.setPersistent(true);
    notices.add<PlayerNotice>();
    GameObject& battle = engine.create("BattleMode");
    battle.setPersistent(true);
    // The battle of a first run: one player against two computers on a continent (the
    // settings' defaults), unless the command line chose others.
    std::exchange(g_firstBattle, std::nullopt).value_or(BattleSettings{}).applyTo(battle.add<BattleMode>());
  }
  engine.loadScene(g_firstScene.empty() ? Game::playerStartScene() : g_firstScene);
}

MapCard cardOf(int mapId) {
  for (const CampaignMapFile& map : g_maps)
    if (map.mapId == mapId) return {map.title, map.card};
  return {"Map " + std::to_string(mapId), ""};
}
}  // namespace

const GameOptions& Game::options() { return g_options; }

void settingsForNextBattle(const BattleSettings& settings) { g_firstBattle = settings; }

std::vector<std::string> Game::levelNames(const std::string& assetsDir, const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir + "/" + folder, ec))
    if (entry.path().extension() == ".level") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Game::setUp(Engine& engine, const GameOptions& options) {
  g_options = options;
  if (g_options.assetsDir.empty()) g_options.assetsDir = BoardContent::defaultAssetsDir();
  if (options.seed) engine.random().seed(*options.seed);
  if (std::string error; !engine.services().files.setDataFolder(options.dataDir, &error)) {
    engine.log().error(error + "; nothing can be saved");
    engine.services().notices.notify("Nothing can be saved: " + error);
  }
  engine.services().analytics.setFile(options.analyticsFile);
  engine.setPace(ComputerPace::pace);
  // Every control click is heard, quietly.
  Button::setPressListener([](const Button&) {
    if (GameBoard* board = GameBoard::gameboard.get()) board->playUiSound(board->audioTap);
  });
  engine.registerScene("preload", buildPreload);
  engine.registerScene("BattleLevel", buildBattle);
  for (const std::string& name : levelNames(g_options.assetsDir, g_options.levelsFolder)) {
    const std::string path = g_options.assetsDir + "/" + g_options.levelsFolder + "/" + name + ".level";
    engine.registerScene(name, [path](Engine& e) { buildLevel(e, LevelFile::load(path)); });
  }
  g_maps.clear();
  for (const std::string& path : campaignMapFiles(g_options.assetsDir)) g_maps.push_back(CampaignMapFile::load(path));
  engine.registerScene("Home", [](Engine& e) { HomeScreen::build(e, cardOf(1), cardOf(2)); });
  for (size_t i = 0; i < g_maps.size(); ++i)
    engine.registerScene(g_maps[i].scene, [i](Engine& e) { CampaignMapScene::build(e, g_maps[i]); });
}

std::vector<std::string> Game::campaignMapFiles(const std::string& assetsDir) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir + "/campaign", ec))
    if (entry.path().extension() == ".txt") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string Game::addLevelFile(Engine& engine, const std::string& path) {
  const std::string name = "file:" + path;
  addLevelFile(engine, path, name);
  return name;
}

void Game::addLevelFile(Engine& engine, const std::string& path, const std::string& sceneName) {
  const LevelFile level = LevelFile::load(path);  // checked now: a bad file never becomes a scene
  if (level.area.empty())
    throw ContentError(path, 0, "the level has no team's land (digits 1 to 6 in its Area grid): nobody would play");
  engine.registerScene(sceneName, [level](Engine& e) { buildLevel(e, level); });
}

std::string Game::playerStartScene() { return "Home"; }

std::string Game::levelScene(Engine& engine, const std::string& nameOrFile) {
  const std::vector<std::string> levels = levelNames(g_options.assetsDir, g_options.levelsFolder);
  if (engine.hasScene(nameOrFile) && std::count(levels.begin(), levels.end(), nameOrFile)) return nameOrFile;
  const bool file = std::filesystem::exists(nameOrFile) || nameOrFile.find('/') != std::string::npos ||
                    std::filesystem::path(nameOrFile).extension() == ".level";
  if (file) return addLevelFile(engine, nameOrFile);
  std::string known;
  for (const std::string& name : levels) known += (known.empty() ? "" : ", ") + name;
  throw UsageError("there is no level \"" + nameOrFile + "\"; the levels are " + (known.empty() ? "none" : known) +
                   ", or give a .level file");
}

void Game::start(Engine& engine, const std::string& firstScene) {
  g_firstScene = firstScene;
  engine.loadSceneNow("preload");
  engine.frame(0);  // the persistent objects start; the first scene loads at the frame's end
  engine.frame(0);  // and starts: its screen is as the player first sees it
}

}  // namespace ml
