#pragma once

#include <string>
#include <vector>

namespace ml {

// Two computer strengths against each other on generated two-team battles where both start with
// the same land: every seed's map is played twice, the stronger computer once as team 1 (it
// moves first) and once as team 2, so that neither the land nor the order of play favours it.
struct DuelTable {
  int strong = 5, weak = 4;  // computer strengths, 1 (the weakest) to 5 (the Expert)
  std::vector<int> sizes{12, 20};
  std::vector<std::string> styles{"continent", "island"};
  int land = 70;
  int firstSeed = 1;
  int seeds = 200;  // seeds firstSeed to firstSeed + seeds - 1, each a map
  int maxDays = 200;

  // One map's size and style: how the strong computer did there.
  struct Row {
    int size = 0;
    std::string style;
    int wins = 0, losses = 0, draws = 0;  // draws: nobody won within the day limit
    std::vector<std::string> failures;    // matches that crashed
    int matches() const { return wins + losses + draws; }
  };
  // Plays every match, at most `processes` at once; one row per size and style.
  std::vector<Row> play(int processes) const;
  // The table of the rows, with a line of their sums.
  std::string text(const std::vector<Row>& rows) const;

  // One match: the winner's strength as "strong" or "weak", or "draw".
  static std::string playOne(int size, const std::string& style, int land, unsigned seed, int team1Strength,
                             int team2Strength, int maxDays);
};

}  // namespace ml
