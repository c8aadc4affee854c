#include "rules/turn_cycle.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"
#include "presentation/camera_control.h"
#include "presentation/fade_in_script.h"
#include "rules/area.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/computer_opponent.h"
#include "rules/day_summary.h"
#include "rules/game_board.h"
#include "rules/income_animation.h"
#include "rules/level_board.h"
#include "rules/level_snapshot.h"
#include "rules/match_end.h"
#include "rules/plant.h"
#include "rules/player_announcement.h"
#include "rules/top_bar.h"
#include "rules/tutorial.h"
#include "rules/undo_history.h"
#include "rules/unit.h"

namespace ml {

namespace {
// The cells of a team's land; none when it has none.
CellArea landOf(int team) {
  CellArea cells;
  bool any = false;
  for (const Area* a : Area::land()) {
    if (a->team != team) continue;
    const float x = static_cast<float>(a->cellX()), y = static_cast<float>(a->cellY());
    if (!any) cells = {x, y, x, y};
    cells = {std::min(cells.minX, x), std::min(cells.minY, y), std::max(cells.maxX, x), std::max(cells.maxY, y)};
    any = true;
  }
  return cells;
}
}  // namespace

void TurnCycle::showPlayersLand(int team) {
  CameraControl* camera = CameraControl::cameraControl.get();
  if (!camera) return;
  const CellArea land = landOf(team);
  if (land.empty())
    camera->frameBoard(true);
  else
    camera->bringIntoView(land);
}

int TurnCycle::humanTeamsInPlay(const GameBoard& board) {
  const LevelBoard* level = LevelBoard::levelBoard.get();
  if (!level || level->playerType.empty()) return 1;
  int humans = 0;
  for (int t : board.teams)
    if (t >= 1 && static_cast<size_t>(t) <= level->playerType.size() &&
        level->playerType[static_cast<size_t>(t - 1)] == LevelBoard::PlayerType::Human)
      ++humans;
  return humans;
}

int TurnCycle::passToNextTeam(GameBoard& board) {
  int next = board.currentTeam;
  if (!board.teams.empty()) {
    auto it = std::find(board.teams.begin(), board.teams.end(), board.currentTeam);
    next = (it == board.teams.end() || it + 1 == board.teams.end()) ? board.teams.front() : *(it + 1);
  }
  logLine("NextTeam" + std::to_string(next) + "is computer" + (next != 1 ? "True" : "False"));
  board.currentTeam = next;
  board.setComputerState();
  ButtonControl::setInteractable(board.nextDayButton, !board.computer);
  if (!board.computer && humanTeamsInPlay(board) >= 2)
    if (PlayerAnnouncement* announcement = board.playerAnnouncement.get()) {
      logLine("Currrent team" + std::to_string(next));
      announcement->showAnnouncement(true);
    }
  return next;
}

void TurnCycle::startComputerDay() {
  if (GameBoard* board = GameBoard::gameboard.get(); board && board->ai)
    board->ai->computerPlay(ComputerPhase::MoveKnights);
}

void TurnCycle::endDay() {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  ButtonControl* controls = ButtonControl::buttonControl.get();
  ButtonControl::pulseNextDay(false);
  City::deactivateCitiesPulse();
  // The open menu holds the player's day, not a computer's.
  if (board->gameOver || (controls && controls->menuShown() && board->currentTeam == 1 && !board->computer) ||
      board->moveUnit)
    return;
  if (Tutorial::forcedClickActive() && Tutorial::tutorial->currentForceClickButton != Tutorial::ForceButtons::NextDay)
    return;
  Tutorial::reportClickAt(0, 0, Tutorial::ForceButtons::NextDay);
  UndoHistory::forget();
  ButtonControl::refreshUndoButtons();
  if (SpeechSystem* speech = SpeechSystem::speechSystem.get()) speech->stopSpeechBubbles();

  if (!board->computer) {
    DaySummary::recordEndOfDay(board->currentTeam);
    // The player's last move is kept before the computers play, whose days the file skips.
    if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) snapshot->keepNow();
  }
  const int team = passToNextTeam(*board);
  if (team == 1) {
    ++board->day;
    if (board->mapId == 1 || LevelBoard::battleRunning()) ++board->adsDayCounter;
  }
  if (!board->computer) Tutorial::trigger(Tutorial::Trigger::NextDay);
  TopBar::show(*board);
  if (const GameBoard::TeamObject* t = board->teamObject(team))
    if (GameObject* p = controls ? controls->panel.get() : nullptr)
      if (Picture* picture = p->get<Picture>()) picture->colorParams["_BackgroundColor"] = t->panelColor;
  Plant::growPlants(board->currentTeam);
  for (City* c : City::getCitiesByTeam(team)) c->updateMoney();
  Unit::setAllMoved(true, 0);
  Unit::setAllMoved(false, board->currentTeam);
  if (!board->computer) {
    const auto cities = City::getCitiesByTeam(team);
    if (!cities.empty()) City::setCurrentCity(cities.front());
    if (GameObject* note = controls ? controls->nextDayNote.get() : nullptr) {
      note->setActive(true);
      if (FadeOutScript* fade = note->get<FadeOutScript>())
        fade->startFading([note = Ref<GameObject>(note)] { ButtonControl::show(note, false); });
    }
    if (const auto losses = DaySummary::sinceLastDay(team))
      if (GameObject* summary = controls ? controls->daySummary.get() : nullptr) {
        ButtonControl::setText(controls->daySummary, DaySummary::text(*losses));
        summary->setActive(true);
        if (FadeOutScript* fade = summary->get<FadeOutScript>())
          fade->startFading([summary = Ref<GameObject>(summary)] { ButtonControl::show(summary, false); });
      }
  }
  // The file keeps the players' days only: a level resumes at the lowest team's day, so a board
  // kept at a computer's day start would pay that computer again and give the player a day more.
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get(); snapshot && !board->computer) snapshot->save();
  if (board->computer) {
    Area::unsetHighlightArea();
    startComputerDay();
  } else {
    Area::setHighlightArea(board->currentCity.get());
    showPlayersLand(team);
    IncomeAnimation::start();
    City::checkPulseCities();
  }
  if (!board->crawlArea) MatchEnd::check(*board);
}

}  // namespace ml
