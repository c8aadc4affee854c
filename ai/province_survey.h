#pragma once

#include <utility>
#include <vector>

namespace ml {

class City;
class StrategyMap;

// Measures of a province that the computer's purchases and moves read. It keeps nothing: every
// answer comes from the board and the strategy map it is given (the cells of a border from
// ProvinceBorder, which follows the land).
class ProvinceSurvey {
 public:
  // The free land the province can reach cheaply: a breadth-first walk from its capital over
  // own land and cells a strength-1 knight may enter, counting the cells not its own (at most
  // 500 cells are taken).
  static int countFreeCellsNearby(const StrategyMap& map, const City& city);
  // The weakest defence on the province's border: 5 when no foreign land borders it.
  static int weakestDefenceNearby(const City& city);

  // The weakest defence of provinces' borders on one board, each measured once: the knights a
  // move phase decides between two moves all look at the same board. Dropped when it changes.
  class WeakestBorders {
   public:
    int of(const City& city);

   private:
    std::vector<std::pair<const City*, int>> measured_;
  };

  // What the purchase phase knows of a province before it sets the province's plan.
  struct Statistics {
    int freeCells = 0;
    int unitAmount[5] = {};  // the province's knights by level (1 to 4)
    int rawIncome = 0;       // the province's income before the upkeep of its knights
    int farmAmount = 0;
    int enemyUnitAmount[5] = {};  // the knights of the provinces next to it, by level
    int maxRawIncomeEnemy = 0;    // the largest income before upkeep among them (0: none)
    int knights() const { return unitAmount[1] + unitAmount[2] + unitAmount[3] + unitAmount[4]; }
  };
  // Read on the current strategy map, without a new crawl.
  static Statistics statistics(const StrategyMap* map, const City& city);
};

}  // namespace ml
