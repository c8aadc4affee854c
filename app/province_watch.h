#pragma once

#include <string>

namespace ml {

class GameBoard;

// Checks the province invariants (provinceProblems) after every frame of a match: the shape
// of the provinces whenever no re-partitioning is pending, and the capitals' incomes right
// after one, which recomputes them (unless a day started in the same frame: a gravestone
// that turned into a bush stays charged to its province until the next one), while the match
// runs. While it watches, every crawl of the computer's strategy map that works out only the
// changed cells is checked against a crawl of all of them.
class ProvinceWatch {
 public:
  explicit ProvinceWatch(const GameBoard& board);
  ~ProvinceWatch();
  ProvinceWatch(const ProvinceWatch&) = delete;
  ProvinceWatch& operator=(const ProvinceWatch&) = delete;
  // The first problem after this frame, with the day, the team and the frame; "" when sound.
  std::string afterFrame(const GameBoard& board, long long frame);

 private:
  bool repartitionPending_;
  int team_;
};

}  // namespace ml
