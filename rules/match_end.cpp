#include "rules/match_end.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/rounding.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "rules/area.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/data_manager.h"
#include "rules/game_board.h"
#include "rules/level_board.h"
#include "rules/level_events.h"
#include "rules/level_snapshot.h"
#include "rules/match_figures.h"

namespace ml {

namespace {
// The first human team of the level: whose figures the end of the match shows.
int firstHumanTeam() {
  for (int t = 1; t <= 6; ++t)
    if (!LevelBoard::isTeamComputer(t)) return t;
  return 1;
}

// The end-of-match screen: the heading ("You won!", "You lost", or the winner among several
// players), the player's figures and the captions of its two ways on.
void fillEndScreen(GameBoard& board, bool won, int winner, const char* how = nullptr) {
  const bool battle = LevelBoard::battleRunning();
  int humans = 0;  // the human players the level began with
  for (int t = 1; t <= 6; ++t) humans += !LevelBoard::isTeamComputer(t) && board.teamObject(t);
  // A battle of computers only was watched: there is no "you" to win or lose.
  const bool watched = battle && humans == 0;
  std::string heading = won ? "You won!" : "You lost";
  const GameBoard::TeamObject* winnerTeam = board.teamObject(winner);
  if (battle && winnerTeam && ((won && humans >= 2) || watched)) heading = winnerTeam->teamName + " won!";
  ButtonControl::setText(board.gameOverText, heading);
  ButtonControl::setText(board.gameOverButtonText, battle ? "New battle" : "Back to the map");
  ButtonControl* controls = ButtonControl::buttonControl.get();
  if (!controls) return;
  // A campaign level's end says how it ended where a battle's names its winner.
  if (!battle) {
    ButtonControl::setText(controls->superiorityVictory, won   ? "Every enemy capital is yours"
                                                         : how ? how
                                                         : winnerTeam
                                                             ? "Your last capital fell to " + winnerTeam->teamName
                                                             : "Your last capital fell");
    ButtonControl::show(controls->superiorityVictory, true);
  }
  const MatchFigures figures = MatchFigures::of(board, (won || watched) && winner >= 1 ? winner : firstHumanTeam());
  ButtonControl::setText(controls->gameOverFigures, figures.daysAndLand());
  ButtonControl::setText(controls->gameOverKnights, figures.knights());
  if (GameObject* again = controls->playAgainButton.get())
    ButtonControl::setText(again->findChild("Caption"), battle ? "Play this map again" : "Play this level again");
}
}  // namespace

void MatchEnd::check(GameBoard& board) {
  // While a re-partitioning is pending, a province whose capital was just taken has yet to get
  // its new one: its team stays in play, and the re-partitioning checks again.
  if (board.crawlArea) return;
  std::erase_if(board.teams, [](int t) { return !City::teamHasCapital(t); });
  if (board.gameOver) return;  // the match is decided once
  LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get();
  auto victory = [&](int team) {
    board.winningTeam = team;
    fillEndScreen(board, true, team);
    board.playSound(board.audioVictory);
    if (snapshot) snapshot->clear();
    DataManager* data = DataManager::dataManager.get();
    const LevelBoard* config = LevelBoard::levelBoard.get();
    if (LevelBoard::battleRunning() || !data || (config && !config->countsForCampaign)) return;
    const int level = data->getCurrentLevelIdByMap(board.mapId);
    auto& completed = data->getCompletedLevelsListByMap(board.mapId);
    if (std::find(completed.begin(), completed.end(), level) != completed.end()) return;
    data->newCompletedLevel = level;
    data->addCompletedLevel(board.mapId, level);
    data->save();
    Engine::current().services().analytics.send("LevelFirstWin", levelEventParams(board));
  };
  auto defeat = [&](int winner, const char* how = nullptr) {
    board.winningTeam = winner;
    if (snapshot) snapshot->clear();
    fillEndScreen(board, false, winner, how);
    board.playSound(board.audioGameOver);
  };

  if (!LevelBoard::battleRunning()) {
    if (board.teams.size() < 2) {
      board.gameOver = true;
      if (board.teams.empty() || board.teams.front() != 1) {
        defeat(board.teams.empty() ? 0 : board.teams.front());
      } else {
        victory(1);
      }
      ButtonControl::show(board.gameOverLayer, true);
      ButtonControl::show(board.gameOverBattleMode, false);
      return;
    }
    const DataManager* data = DataManager::dataManager.get();
    const LevelBoard* level = LevelBoard::levelBoard.get();
    // A challenge is lost when team 1's day after its last one begins.
    if (level && level->goalDays > 0 && board.day >= level->goalDays) {
      logLine("Out of days");
      board.gameOver = true;
      defeat(0, "The days of the challenge are over");
      ButtonControl::show(board.gameOverLayer, true);
      ButtonControl::show(board.gameOverBattleMode, false);
      return;
    }
    const bool superiority =
        (board.mapId == 1 && data && data->map1CurrentLevelId >= 10 && !(level && level->disableSuperiorityWin)) ||
        board.mapId == 2;
    if (!superiority) return;
    double total = 0;
    for (int count : Area::areaAmountByTeam) total += count;
    if (total <= 0) return;
    const double share = roundHalfEven(Area::areaAmountByTeam[0] / total * 100.0);
    if (share >= 80) {
      board.gameOver = true;
      ButtonControl::show(board.gameOverLayer, true);
      victory(1);
      if (ButtonControl* controls = ButtonControl::buttonControl.get())
        ButtonControl::setText(controls->superiorityVictory, "Four fifths of the land are yours!");
    }
    return;
  }

  if (board.teams.size() > 1) return;
  board.gameOver = true;
  if (snapshot) snapshot->clear();
  const int winner = board.teams.empty() ? 0 : board.teams.front();
  if (winner == 0 || LevelBoard::isTeamComputer(winner)) {
    defeat(winner);
  } else {
    victory(winner);
  }
  ButtonControl::show(board.gameOverLayer, true);
  if (const GameBoard::TeamObject* team = board.teamObject(winner)) {
    ButtonControl::setText(board.gameOverBattleModeText, "Player " + team->teamName + " wins!");
    if (GameObject* image = board.gameOverBattleModeImage.get())
      if (Picture* p = image->get<Picture>()) p->recolorTeam = team->recolorMaterial;
  }
  ButtonControl::show(board.gameOverBattleMode, true);
  if (ButtonControl* controls = ButtonControl::buttonControl.get())
    ButtonControl::show(controls->superiorityVictory, false);
}

}  // namespace ml
