#include "rules/level_board.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "engine/ui.h"
#include "presentation/pulse.h"
#include "rules/area.h"
#include "rules/building.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/computer_opponent.h"
#include "rules/data_manager.h"
#include "rules/defence_display.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_snapshot.h"
#include "rules/level_title.h"
#include "rules/plant.h"
#include "rules/player_announcement.h"
#include "rules/top_bar.h"
#include "rules/turn_cycle.h"
#include "rules/undo_history.h"
#include "rules/unit.h"

namespace ml {

namespace {
TilemapLayer* layerNamed(const char* name) {
  GameObject* o = Engine::current().findByName(name);
  return o ? o->get<TilemapLayer>() : nullptr;
}
}  // namespace

void LevelBoard::wake() { levelBoard = this; }

void LevelBoard::start() { setupLevel(); }

// From the first frame on the level is built; the first team's day begins then, so that the
// computer's first moves join provinces and count income like every later one.
void LevelBoard::update() {
  if (GameBoard* board = GameBoard::gameboard.get()) board->configureGame = false;
  if (!firstTurnTaken_) {
    firstTurnTaken_ = true;
    firstTurn();
  }
}

void LevelBoard::setPlayerConfig() {
  GameBoard* board = GameBoard::gameboard.get();
  board->teams.clear();
  for (int team = 1; team <= 6; ++team)
    if (City::teamHasCapital(team)) board->teams.push_back(team);
}

void LevelBoard::setupLevel() {
  Engine& engine = Engine::current();
  DataManager* data = DataManager::dataManager.get();
  GameBoard* board = GameBoard::gameboard.get();
  if (!data || !board) {
    engine.loadScene("preload");
    return;
  }
  ButtonControl* controls = ButtonControl::buttonControl.get();
  startMatch(*board, *data, controls);
  TilemapLayer* objects = takeLayersAndCarriedKnights(*board);
  TilemapLayer* floor = board->tilemapFloor.get();
  if (!floor || !objects || !board->tilemapArea) return;
  buildPiecesFromTiles(*board, *floor, *board->tilemapArea, *objects);
  fixTeamsInPlay(*board, *objects);
  payFirstTeam(*board, controls);
  if (controls) showOfferedControls(*controls);
  bool resumed = !isBattleScene && resumeSnapshot(*board, *data);
  // A new battle is kept as it began, so that it can be played again on the same map; a resumed
  // one began before this run.
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get(); snapshot && isBattleScene) {
    resumed = resumeBattle(*board);
    if (resumed)
      snapshot->battleStart.reset();
    else
      snapshot->battleStart = LevelData::ofCurrentBoard();
  }
  if (resumed) resumeChosenPlayersDay(*board, controls);
  Area::calculateSuperiority();
  TopBar::show(*board);
  ButtonControl::pulseNextDay(false);
  City::checkPulseCities();
}

// A new match: its flags and counters, the battle's board and players, the level's name.
void LevelBoard::startMatch(GameBoard& board, DataManager& data, ButtonControl* controls) {
  levelBoard = this;
  // Once a level has been played in this run, the menu offers no level to resume.
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) snapshot->offeredThisRun = true;
  board.configureGame = true;
  board.gameOver = false;
  board.winningTeam = 0;
  board.moveUnit = false;
  board.day = 0;
  board.purchases = {};
  board.knightsLost = {};
  ButtonControl::show(board.gameOverBattleMode, false);
  if (controls) {
    ButtonControl::show(controls->superiorityVictory, false);
    ButtonControl::show(controls->clickAnimation, false);
  }
  if (isBattleScene && battleSetup) battleSetup(*this);
  logLine("Current Tutorial Id by Levelboard " + std::to_string(currentTutorialId));
  ButtonControl::setInteractable(board.nextDayButton, true);
  if (controls) {
    UndoHistory::forget();
    ButtonControl::refreshUndoButtons();
    LevelTitle::show(*this, data.getCurrentLevelIdByMap(board.mapId), *controls);
  }
  ButtonControl::show(data.levelElements, true);
  if (board.ai) board.ai->setStats();
}

// The level's layers, and the knights its tiles carry made into real knights (before any other
// piece, as the level was drawn); the registries start empty.
TilemapLayer* LevelBoard::takeLayersAndCarriedKnights(GameBoard& board) {
  Engine& engine = Engine::current();
  std::vector<Ref<GameObject>> carried;
  for (GameObject* o : engine.findAllByKind("Unit"))
    if (o->get<CarriedKnight>()) carried.emplace_back(o);
  board.tilemapObjects = layerNamed("Objects");
  board.tilemapArea = layerNamed("Area");
  board.tilemapFloor = layerNamed("Floor");
  TilemapLayer* objects = board.tilemapObjects.get();
  Area::resetRegistry();
  IngameObject::allPieces.clear();
  DefenceDisplay::forgetAll();
  Unit::allUnits.clear();

  for (auto& ref : carried) {
    GameObject* o = ref.get();
    if (!o) continue;
    const CarriedKnight* knight = o->get<CarriedKnight>();
    const Cell cell = cellOf(o->position());
    const Vec3 at = o->position();
    if (Unit* unit = Unit::newUnit(knight->strength, knight->team, cell.x, cell.y, nullptr, false, true))
      unit->gameObject().setPosition(at);
    if (objects) objects->erase(cell.x, cell.y);
  }

  return objects;
}

// Land, capitals, buildings and plants from the "Area" and "Objects" layers, cell by cell.
void LevelBoard::buildPiecesFromTiles(GameBoard& board, TilemapLayer& floor, TilemapLayer& areaLayer,
                                      TilemapLayer& objects) {
  Engine& engine = Engine::current();
  const auto bounds = floor.bounds();
  if (GameObject* border = engine.findByName("MapBorder")) {
    border->setPosition(
        {(bounds.maxX - bounds.minX) * 0.5f + bounds.minX, (bounds.maxY - bounds.minY) * 0.5f + bounds.minY, 0});
    if (Picture* p = border->get<Picture>())
      p->size = {bounds.maxX - bounds.minX + 1.3f, bounds.maxY - bounds.minY + 1.3f};
  }

  const int teamCount = static_cast<int>(board.teamObjects.size());
  for (int x = bounds.minX; x <= bounds.maxX; ++x)
    for (int y = bounds.minY; y <= bounds.maxY; ++y) {
      int landTeam = 0;
      if (const uint32_t word = areaLayer.tileData(x, y); word != TilemapLayer::kEmpty)
        for (int i = 0; i < teamCount; ++i)
          if (board.teamObjects[static_cast<size_t>(i)].areaBrush == TilemapLayer::brushIdOf(word)) {
            Area::create(x, y, i + 1, nullptr);
            landTeam = i + 1;
          }
      const uint32_t word = objects.tileData(x, y);
      if (word == TilemapLayer::kEmpty) continue;
      const int tile = TilemapLayer::tileIdOf(word), brush = TilemapLayer::brushIdOf(word);
      for (int i = 0; i < teamCount; ++i)
        if (board.teamObjects[static_cast<size_t>(i)].cityBrush == tile) {
          auto money = capitalMoney.find({x, y});
          City::newCity(x, y, i + 1, money == capitalMoney.end() ? 0 : money->second);
        }
      if (brush == board.wall1Brush)
        Building::newBuilding(BuildingType::Wall1, landTeam, x, y, nullptr, false, true);
      else if (brush == board.wall2Brush)
        Building::newBuilding(BuildingType::Wall2, landTeam, x, y, nullptr, false, true);
      else if (tile == board.farmTileId1 || tile == board.farmTileId2 || tile == board.farmTileId3)
        Building::newBuilding(BuildingType::Farm, landTeam, x, y, nullptr, false, false);
      else if (brush == board.bushBrush)
        Plant::newPlant(x, y, landTeam, nullptr, PlantType::Bush);
      else if (tile == board.gravestoneBrush)
        Plant::newPlant(x, y, landTeam, nullptr, PlantType::Gravestone);
    }
}

// The buildings' owners, the provinces, then the teams in play (those with a capital), the
// first of them and its knights ready. The teams are taken after the re-partitioning, which
// gives a province drawn without a capital its own: its team plays like every other.
void LevelBoard::fixTeamsInPlay(GameBoard& board, TilemapLayer& objects) {
  Engine& engine = Engine::current();
  for (GameObject* o : engine.findAllByKind("Building")) {
    const Cell cell = cellOf(o->position());
    const Area* land = Area::getAreaWithPosition(cell.x, cell.y);
    if (IngameObject* piece = o->get<IngameObject>()) piece->team = land ? land->team : 0;
  }
  objects.refresh();
  Unit::updateUnitsList();
  Area::repartitionAllNext();  // the buildings' teams were set above
  Area::crawlAreas();
  setPlayerConfig();
  if (!board.teams.empty()) board.currentTeam = board.teams.front();
  board.setComputerState();
  Unit::setAllMoved(false, board.currentTeam);
}

// The bottom bar in the colour of the team whose day it is.
void LevelBoard::paintPanel(GameBoard& board, ButtonControl* controls) {
  if (controls)
    if (const GameBoard::TeamObject* t = board.teamObject(board.currentTeam))
      if (GameObject* panel = controls->panel.get())
        if (Picture* picture = panel->get<Picture>()) picture->colorParams["_BackgroundColor"] = t->panelColor;
}

// The first team's panel colour, income and selected province.
void LevelBoard::payFirstTeam(GameBoard& board, ButtonControl* controls) {
  const int first = board.currentTeam;
  paintPanel(board, controls);
  for (City* c : City::getCitiesByTeam(first)) c->updateMoney();
  if (const auto cities = City::getCitiesByTeam(first); !cities.empty()) City::setCurrentCity(cities.front());
}

// The purchases the level offers the player.
void LevelBoard::showOfferedControls(ButtonControl& controls) {
  ButtonControl::show(controls.mainButtonsUnits, buttonsMaxUnitBuild > 0);
  ButtonControl::show(controls.unitsButtonsUnit1, buttonsMaxUnitBuild > 0);
  ButtonControl::show(controls.unitsButtonsUnit2, buttonsMaxUnitBuild > 1);
  ButtonControl::show(controls.unitsButtonsUnit3, buttonsMaxUnitBuild > 2);
  ButtonControl::show(controls.unitsButtonsUnit4, buttonsMaxUnitBuild > 3);
  ButtonControl::show(controls.mainButtonsBuildings, !buttonsDisableBuildings);
  ButtonControl::show(controls.mainButtonsUndo, !buttonsDisableUndo);
  ButtonControl::show(controls.mainButtonsRedo, !buttonsDisableUndo);
  ButtonControl::show(controls.helpButton, false);
}

// A campaign level that was left earlier resumes where it stood; false when it starts afresh.
bool LevelBoard::resumeSnapshot(GameBoard& board, DataManager& data) {
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) {
    const int current = data.getCurrentLevelIdByMap(board.mapId);
    logLine("Load: " + std::to_string(snapshot->levelId()) + " == " + std::to_string(current));
    if (snapshot->levelId() == current) {
      logLine("Load2: " + std::to_string(snapshot->mapId()) + "== " + std::to_string(board.mapId));
      if (snapshot->mapId() == board.mapId && snapshot->levelName() == levelName) return snapshot->resume();
    }
  }
  return false;
}

// A level resumes in the day it was left in. Only the players' days are kept, and the province
// chosen then is that player's: a battle where the player is the second team, or whose second
// player's day was left, goes on with that player (it began again with the first team, who was
// paid and played its day a second time).
void LevelBoard::resumeChosenPlayersDay(GameBoard& board, ButtonControl* controls) {
  const City* chosen = board.currentCity.get();
  if (!chosen || isTeamComputer(chosen->team) || chosen->team == board.currentTeam ||
      std::find(board.teams.begin(), board.teams.end(), chosen->team) == board.teams.end())
    return;
  board.currentTeam = chosen->team;
  board.setComputerState();
  paintPanel(board, controls);
}

// A battle that was left earlier, or one played again from its start: its board was laid from
// the stored one (see battleSetup); its land and pieces come back now, and the teams in play.
bool LevelBoard::resumeBattle(GameBoard& board) {
  LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get();
  if (!snapshot || !snapshot->battleToResume) return false;
  const LevelData stored = std::move(*snapshot->battleToResume);
  snapshot->battleToResume.reset();
  // A stored battle that does not fit its own board is kept aside, and the battle goes on as laid.
  if (const std::string problem = stored.problem(); !problem.empty()) {
    snapshot->setAside("does not fit the battle (" + problem + ")");
    return false;
  }
  stored.load();
  board.configureGame = true;  // the land's bookkeeping waits for the level's first frame
  Area::crawlAreas();
  setPlayerConfig();
  if (!board.teams.empty()) board.currentTeam = board.teams.front();
  board.setComputerState();
  if (const auto cities = City::getCitiesByTeam(board.currentTeam); !cities.empty() && !board.currentCity)
    City::setCurrentCity(cities.front());
  return true;
}

void LevelBoard::firstTurn() {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->teams.empty()) return;
  if (board->computer) {
    TurnCycle::startComputerDay();
  } else if (TurnCycle::humanTeamsInPlay(*board) >= 2) {
    if (board->playerAnnouncement) board->playerAnnouncement->showAnnouncement(true);
  }
}

bool LevelBoard::isTeamComputer(int team) {
  const LevelBoard* level = levelBoard.get();
  const size_t count = level ? level->playerType.size() : 0;
  if (static_cast<size_t>(team) > count || team < 1) return team != 1;
  return level->playerType[static_cast<size_t>(team - 1)] != PlayerType::Human;
}

bool LevelBoard::battleRunning() {
  const LevelBoard* level = levelBoard.get();
  return level && level->isBattleScene;
}

}  // namespace ml
