#pragma once

#include <utility>
#include <vector>

#include "rules/level_data.h"

namespace ml {

// Undo and redo through the player's whole day. Before each move or purchase the board as it
// stands goes on the undo list; an undo puts the board back one action and keeps the undone one
// for redo, a redo does it again, and a new action forgets what could be redone. The lists live
// in memory and belong to one team's day: they are forgotten when another day begins and with
// the scene. The level's snapshot file is left to follow the board, as after any action.
class UndoHistory {
 public:
  // Just before a move or purchase of the player.
  static void beforeAction();
  // False when there is nothing to take back (or to do again) in this day.
  static bool undo();
  static bool redo();
  static bool canUndo();
  static bool canRedo();
  static void forget();

 private:
  static bool sameDay();
};

}  // namespace ml
