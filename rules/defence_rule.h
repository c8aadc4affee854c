#pragma once

#include <limits>

namespace ml {

// The defence rule: whether a piece of a given strength and team may be put on or enter a cell,
// and how strongly a cell is defended. Every move, purchase, placement and computer decision
// goes through it.
class DefenceRule {
 public:
  // Whether a piece of `team` and `strength` may enter or be put on the floor cell (x, y):
  // `respectNeighbour` counts the defence of the neighbouring pieces too, the merge flags allow
  // joining an own knight or replacing an own wooden wall, and `buildBuilding` refuses cells
  // that take no building.
  static bool isMoveable(int x, int y, int team, int strength, bool respectNeighbour, bool canMergeUnit,
                         bool canMergeWall, bool buildBuilding);
  // Defence of a cell for the computer opponent: 5 where `team` cannot or need not attack.
  static int getStrengthOfField(int x, int y, int team);
  // That defence where (x, y) has floor and is not land of `team`: the strength a knight of
  // `team` must beat there, from the piece on it and the pieces guarding it.
  // With a `bound`, the pieces are read only until the defence reaches it: the answer is exact
  // below the bound and at least the bound otherwise (for the weakest of many cells).
  static int strengthToMoveWithNeighbours(int x, int y, int team, int bound = std::numeric_limits<int>::max());

 private:
  static bool isMoveableWithNeighbour(int x, int y, int strength, int team, bool canMergeUnit, bool canMergeWall);
  static bool isFieldMoveable(int x, int y, int strength, int team, bool checkNeighbour, int areaTeam,
                              bool canMergeUnit, bool canMergeWall);
  // What the piece on (x, y) adds to the cell's defence against `team` (as a neighbour of the
  // land of `areaTeam` when `checkNeighbour`).
  static int pieceDefence(int x, int y, int team, bool checkNeighbour, int areaTeam);
};

}  // namespace ml
