#include "rules/exit_confirmation.h"

#include "engine/engine.h"
#include "rules/button_control.h"
#include "rules/game_board.h"
#include "rules/level_board.h"

namespace ml {

void ExitConfirmation::wake() { exitConfirmation = this; }

bool ExitConfirmation::shown() const { return gameObject().activeSelf(); }

void ExitConfirmation::ask(Exit exit) {
  ButtonControl* controls = ButtonControl::buttonControl.get();
  const GameBoard* board = GameBoard::gameboard.get();
  if (!controls) return;
  if (!board || board->gameOver) {
    exit == Exit::Leave ? controls->closeLevel() : controls->restartLevel();
    return;
  }
  asked_ = exit;
  const bool battle = LevelBoard::battleRunning();
  const char* what = battle ? "battle" : "level";
  if (exit == Exit::Leave) {
    ButtonControl::setText(title, std::string("Leave this ") + what + "?");
    // Where it goes on: the menu offers a kept match once a run, as the game starts.
    const LevelBoard* level = LevelBoard::levelBoard.get();
    ButtonControl::setText(line, battle ? "It is kept: the game offers it at its next start."
                                 : level && !level->countsForCampaign ? "It is kept: open the same file to go on."
                                                                      : "It is kept: tap it on the map to go on.");
  } else {
    ButtonControl::setText(title, std::string("Start this ") + what + " again?");
    ButtonControl::setText(line, battle ? "This match is lost; the same map starts afresh." : "This match is lost.");
  }
  if (GameObject* b = confirmButton.get())
    ButtonControl::setText(b->findChild("Caption"), exit == Exit::Leave ? "Leave" : "Restart");
  gameObject().setActive(true);
}

void ExitConfirmation::confirm() {
  gameObject().setActive(false);
  if (ButtonControl* controls = ButtonControl::buttonControl.get())
    asked_ == Exit::Leave ? controls->closeLevel() : controls->restartLevel();
}

void ExitConfirmation::cancel() { gameObject().setActive(false); }

}  // namespace ml
