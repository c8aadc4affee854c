#pragma once

#include <vector>

namespace ml {

class StrategyMap;
class StrategyMapField;

// How much the cells a knight can reach are worth to that knight on a strategy map: its travel
// time, and the merges with other own knights that it could make.
class KnightTargetRating {
 public:
  explicit KnightTargetRating(StrategyMap& map) : map_(map) {}

  // Each cell's points per day of travel, for the knight whose search found the cells. Gives the
  // first of the cells worth most (StrategyMapField::sortByUnitPoints), none for no cells.
  StrategyMapField* setSumPointsForUnit(const std::vector<StrategyMapField*>& list) const;
  // The newest reach search on this map, made from the knight's cell with no bound of distance.
  struct KnightReach {
    const std::vector<StrategyMapField*>& cells;
    int team, strength;
  };
  // Plans merges for the knight at (x, y): the cells of own knights it can reach today get the
  // worth of the merged knight's best target, where that beats what the partner takes alone.
  // Given the knight's own search (`made`), its first day is the one-day search's answer.
  void getUnitsBestFieldForOptionalMerge(int x, int y, const KnightReach* made = nullptr) const;
  void setPointsForMergeUnit(int x, int y, int unitStrength, int otherUnitStrength) const;

 private:
  // The merge plan of the partner on `partner`, whose capital has the money for it.
  void planMerge(StrategyMapField& partner, int unitStrength, int otherUnitStrength) const;
  StrategyMap& map_;
};

}  // namespace ml
