#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/part.h"
#include "engine/ref.h"

namespace ml {

class ButtonControl;
class DataManager;
class GameBoard;
class TilemapLayer;

// The configuration of one level scene, and the level setup that builds its board from the
// tilemap layers.
class LevelBoard : public PartOf<LevelBoard> {
 public:
  enum class PlayerType { Off = 0, Computer = 1, Human = 2 };

  static inline Ref<LevelBoard> levelBoard;

  bool isBattleScene = false;
  int currentTutorialId = 0;
  bool aiOverrideConfig = false;
  int aiMaxUnitStrengthForAI = 4;
  bool aiDisableWall = false;
  bool aiDisableFarm = false;
  int defaultDifficultyLevel = 2;
  std::vector<int> playerDifficultyLevel;
  int buttonsMaxUnitBuild = 4;
  bool buttonsDisableBuildings = false;
  bool buttonsDisableUndo = false;
  bool disableSuperiorityWin = false;
  std::vector<PlayerType> playerType;

  // Which level this is, as its snapshot names it (the scene of a campaign level or of a level
  // file: "Map1Level2", "file:my.level"): a snapshot resumes only the level that wrote it.
  std::string levelName;
  // Whether a win counts for the campaign's progress (a level started from a file does not).
  bool countsForCampaign = true;

  // What the level screens show: the level's title and its one-line goal (with a challenge's
  // days, 0 for none).
  std::string title;
  std::string goal;
  int goalDays = 0;

  // The starting money of capitals drawn into the level, by cell (a level file's "money").
  std::map<std::pair<int, int>, int> capitalMoney;
  // A battle first draws its generated board and takes the battle's players (installed by the
  // battle scene).
  std::function<void(LevelBoard&)> battleSetup;

  void setPlayerConfig();
  static bool isTeamComputer(int team);
  // Whether the running level is a battle.
  static bool battleRunning();

  void wake() override;
  void start() override;
  bool hasUpdate() const override { return true; }
  void update() override;

  // The level setup and the first turn, run when the scene starts.
  void setupLevel();
  void firstTurn();

 private:
  void startMatch(GameBoard& board, DataManager& data, ButtonControl* controls);
  TilemapLayer* takeLayersAndCarriedKnights(GameBoard& board);
  void buildPiecesFromTiles(GameBoard& board, TilemapLayer& floor, TilemapLayer& areaLayer, TilemapLayer& objects);
  void fixTeamsInPlay(GameBoard& board, TilemapLayer& objects);
  void payFirstTeam(GameBoard& board, ButtonControl* controls);
  void showOfferedControls(ButtonControl& controls);
  bool resumeSnapshot(GameBoard& board, DataManager& data);
  bool resumeBattle(GameBoard& board);
  void resumeChosenPlayersDay(GameBoard& board, ButtonControl* controls);
  static void paintPanel(GameBoard& board, ButtonControl* controls);
  bool firstTurnTaken_ = false;
};

}  // namespace ml
