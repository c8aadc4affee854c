#include "rules/top_bar.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"
#include "rules/button_control.h"
#include "rules/game_board.h"
#include "rules/level_board.h"

namespace ml {

namespace {
// Whether some team in play is a player's; a battle of computers only is watched.
bool aPlayerPlays(const GameBoard& board) {
  return std::any_of(board.teams.begin(), board.teams.end(), [](int t) { return !LevelBoard::isTeamComputer(t); });
}
}  // namespace

void TopBar::show(const GameBoard& board) {
  ButtonControl* controls = ButtonControl::buttonControl.get();
  if (!controls) return;
  // While a computer plays, the badge keeps the human team that played last (at the level's
  // start, the first human team); in a watched battle it follows the team whose day it is.
  const bool played = aPlayerPlays(board);
  int team = board.computer && played ? 0 : board.currentTeam;
  GameObject* badge = controls->teamBadge.get();
  Picture* picture = badge ? badge->get<Picture>() : nullptr;
  if (team == 0 && picture && board.configureGame)
    for (int t = 1; t <= 6 && team == 0; ++t)
      if (!LevelBoard::isTeamComputer(t)) team = t;
  // The money and income are those of the player's province: a watched battle has none.
  if (GameObject* bar = controls->panel.get())
    for (const char* field : {"MoneyIcon", "MoneyText", "IncomeIcon", "IncomeText"})
      if (GameObject* shown = bar->findChild(field)) shown->setActive(played);
  if (picture && team > 0) picture->recolorTeam = team;
  const LevelBoard* level = LevelBoard::levelBoard.get();
  const int days = level ? level->goalDays : 0;
  ButtonControl::setText(controls->dayText, "Day " + std::to_string(board.day + 1) +
                                                (days > 0 ? " of " + std::to_string(days) : std::string()));
}

}  // namespace ml
