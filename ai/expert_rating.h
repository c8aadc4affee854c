#pragma once

namespace ml {

class StrategyMap;

// What the Expert sees on the strategy map beyond the plain ratings: the enemy provinces that a
// few more lost cells would leave unable to pay their knights (who then all die), the money an
// enemy capital would lose with it, and the cells whose loss cuts an enemy province apart (the
// part cut off from its capital starts again without money). The plain computers never call it.
class ExpertRating {
 public:
  struct Weights {
    int starve = 0;        // per knight level of a province that would starve ...
    int starveWindow = 0;  // ... when its money and income of tomorrow are below this
    int capitalMoney = 0;  // on an enemy capital, per 10 coins it holds
    int cut = 0;           // per cell cut off from its capital
    int cutMost = 0;       // the most a cut is worth
    int guard = 0;         // on an own cell from which a knight guards own cells an enemy knight could take
  };
  static const Weights& weights();

  explicit ExpertRating(StrategyMap& map) : map_(map) {}
  // Adds the Expert's worth to the enemy cells of the map just crawled.
  void rate() const;
  // The worth of an own knight of `strength` staying at (x, y): the guard worth of the own cells
  // there and beside it that an enemy knight could take tomorrow once the knight has left for
  // (toX, toY): the cells at or beside its new cell it still guards.
  int stayWorth(int x, int y, int strength, int toX, int toY) const;

 private:
  void rateGuards() const;
  StrategyMap& map_;
};

}  // namespace ml
