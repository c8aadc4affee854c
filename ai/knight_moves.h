#pragma once

#include <vector>

#include "ai/province_survey.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace ml {

class ComputerPlayer;
class StrategyMapField;
class Unit;

// The computer's knight moves in a move phase of its player: one knight at a time, the cells it
// can reach rated for it, a target chosen (or a knight to join), the move made with the same
// operation a human uses, and the next knight decided on the changed board when the move has
// arrived. It keeps nothing between two steps: each step is made for the player it acts for.
class KnightMoves {
 public:
  explicit KnightMoves(ComputerPlayer& player) : player_(player) {}

  // Decides and starts the next move, or ends the phase when no knight is left to decide.
  void moveNextUnit();
  // The debugging control: the next move, unless a knight is still moving.
  void moveNextUnitStepByStep();

  // Of the playing team's knights that have neither moved nor been set aside, the first in
  // registry order (none when there is none left).
  static Unit* firstMovableKnight();
  // Every such knight, in registry order, marked moved.
  static void setMovableKnightsMoved();
  static void setAllUnitsUnchecked();
  // Where a knight heading for a far target stops today: the last cell of its path within
  // today's reach that it may enter and that holds no knight (its own cell if there is none).
  static StrategyMapField* getNearestField(StrategyMapField* targetField, int team, int strength);
  // An own knight's cell that `unit` can reach today and join to make the level that expands
  // its province, or none, of the cells its search `found` (in the order found). `borders`
  // holds what was measured on this board.
  // `byDistance`: the cells still come in the order of distance (as found), so that today's
  // reach ends at the first cell beyond it.
  static StrategyMapField* getMergeField(const Unit& unit, const std::vector<StrategyMapField*>& found,
                                         ProvinceSurvey::WeakestBorders& borders, bool byDistance = true);

 private:
  // A knight's chosen move: the step from its cell and the target cell.
  struct PlannedMove {
    Ref<Unit> knight;
    int dx = 0, dy = 0;
    int x = 0, y = 0;
  };
  void makeMove(const PlannedMove& move);
  // After a move has arrived at (x, y): a join there shows its effect before the next knight.
  void checkMerge(int x, int y);
  static Routine waitForAnimation(Ref<ComputerPlayer> player, int x, int y);
  void pauseUntilNextUnitPressed();

  ComputerPlayer& player_;
};

}  // namespace ml
