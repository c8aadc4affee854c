#include "app/scenes/level_shortcuts.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "rules/button_control.h"
#include "rules/exit_confirmation.h"
#include "rules/game_board.h"
#include "rules/player_announcement.h"

namespace ml {

namespace {
// Presses a control the way a tap on its middle would: only when it is shown and nothing
// covers it.
void press(GameObject* control) {
  if (!control || !control->activeInHierarchy()) return;
  Button* button = control->get<Button>();
  const ScreenRect r = screenRectOf(*control);
  if (button && controlAt({r.x + r.w / 2, r.y + r.h / 2}) == control) button->press();
}
}  // namespace

void LevelShortcuts::update() {
  ButtonControl* controls = ButtonControl::buttonControl.get();
  GameBoard* board = GameBoard::gameboard.get();
  if (!controls || !board) return;
  Engine& engine = gameObject().engine();
  for (const Input::KeyPress& k : engine.input().keyPresses()) {
    if (k.repeat) continue;  // a held key acts once
    if (k.ctrl) {
      if (k.key == "Z") press(controls->undoButton.get());
      if (k.key == "Y") press(controls->redoButton.get());
    } else if (k.key == "Escape") {
      // Escape goes one step back: out of a question first, then in and out of the menu.
      ExitConfirmation* asking = ExitConfirmation::exitConfirmation.get();
      if (asking && asking->shown())
        asking->cancel();
      else
        press(engine.findByName("MenuButton"));
    } else if (k.key == "Enter" || k.key == "Space") {
      PlayerAnnouncement* announcement = board->playerAnnouncement.get();
      if (announcement && announcement->gameObject().activeSelf())
        press(&announcement->gameObject());
      else
        press(board->nextDayButton.get());
    } else if (k.key == "C" || k.key == "Home") {
      press(engine.findByName("CentreBoardButton"));
    }
  }
}

}  // namespace ml
