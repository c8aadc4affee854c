#include "app/province_watch.h"

#include "ai/strategy_map.h"
#include "rules/game_board.h"
#include "rules/province_invariants.h"

namespace ml {

ProvinceWatch::ProvinceWatch(const GameBoard& board) : repartitionPending_(board.crawlArea), team_(board.currentTeam) {
  StrategyMap::checkEachCrawl(true);
}

ProvinceWatch::~ProvinceWatch() { StrategyMap::checkEachCrawl(false); }

std::string ProvinceWatch::afterFrame(const GameBoard& board, long long frame) {
  const bool repartitioned = repartitionPending_ && !board.crawlArea;
  const bool dayStarted = board.currentTeam != team_;
  repartitionPending_ = board.crawlArea;
  team_ = board.currentTeam;
  if (const std::string problem = StrategyMap::crawlProblem(); !problem.empty())
    return "day " + std::to_string(board.day) + ", frame " + std::to_string(frame) + ": " + problem;
  // Once the match is over the rules keep no more books (removals change no income).
  if (board.crawlArea || board.gameOver) return "";
  const auto problems = provinceProblems(repartitioned && !dayStarted);
  if (problems.empty()) return "";
  return "day " + std::to_string(board.day) + ", team " + std::to_string(board.currentTeam) + ", frame " +
         std::to_string(frame) + ": " + problems.front();
}

}  // namespace ml
