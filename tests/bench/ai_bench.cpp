// Micro-benchmarks of the computer opponent on a seeded 20 x 20 board of six computer teams:
// a strategy-map crawl, a reach search, and one team's whole day (frames of half a second,
// camera following off).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "ai/computer_player.h"
#include "ai/computer_turn_runner.h"
#include "ai/reach_search.h"
#include "ai/strategy_map.h"
#include "engine/engine.h"
#include "rules/board_content.h"
#include "rules/button_control.h"
#include "rules/game_board.h"
#include "rules/level_file.h"
#include "rules/level_scene.h"
#include "rules/moveable_field.h"
#include "rules/unit.h"

namespace ml {
namespace {

// Six teams in a 3 x 2 pattern of home regions, each with a capital, knights, walls and farms;
// water, mountains and bushes scattered between.
std::string sixTeamBoard(unsigned seed) {
  constexpr int kSize = 20;
  std::mt19937 rng(seed);
  std::string floor, area, objects;
  for (int row = 0; row < kSize; ++row) {
    const int y = kSize - 1 - row;
    for (int x = 0; x < kSize; ++x) {
      const int team = 1 + (x * 3 / kSize) + 3 * (y * 2 / kSize);
      const int cx = (x * 3 / kSize) * kSize / 3 + 3, cy = (y * 2 / kSize) * kSize / 2 + 4;
      const bool home = std::abs(x - cx) + std::abs(y - cy) <= 3;
      const unsigned r = rng() % 24;
      const char ground = home ? '.' : r == 0 ? '~' : r == 1 ? '^' : '.';
      floor += ground;
      area += home ? static_cast<char>('0' + team) : '.';
      char piece = '.';
      if (x == cx && y == cy)
        piece = 'C';
      else if (home) {
        const unsigned p = rng() % 10;
        piece = p == 0 ? '1' : p == 1 ? '2' : p == 2 ? 'w' : p == 3 ? 'f' : '.';
      } else if (ground == '.' && rng() % 15 == 0) {
        piece = 'b';
      }
      objects += piece;
    }
    floor += '\n', area += '\n', objects += '\n';
  }
  std::string text =
      "option playerType=Computer,Computer,Computer,Computer,Computer,Computer\n"
      "option playerDifficultyLevel=1,2,3,4,2,3\n";
  for (int t = 0; t < 6; ++t) {
    const int cx = (t % 3) * kSize / 3 + 3, cy = (t / 3) * kSize / 2 + 4;
    text += "money x=" + std::to_string(cx) + " y=" + std::to_string(cy) + " amount=30\n";
  }
  return text + "grid Floor\n" + floor + "end\ngrid Area\n" + area + "end\ngrid Objects\n" + objects + "end\n";
}

// A fresh engine with the six-team board and the computer opponent, its first days played.
struct Match {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  explicit Match(unsigned seed, int warmUpTurns) {
    engine->random().seed(seed);
    GameBoard& board = LevelScene::buildPersistentObjects(*engine, BoardContent::defaultAssetsDir());
    engine->frame(0);
    LevelScene::buildBoard(*engine, LevelFile::parse(sixTeamBoard(seed), "bench.level"),
                           BoardContent::defaultAssetsDir());
    engine->create("Controls").add<ButtonControl>();
    engine->create("Computer").add<ComputerPlayer>();
    board.configurationCameraFollow = false;
    engine->frame(0.5f);
    for (int i = 0; i < warmUpTurns; ++i) ComputerTurnRunner::runOneTurn(*engine);
  }
};

void BM_StrategyMapCrawl(benchmark::State& state) {
  Match match(1, 6);
  for (auto _ : state) {
    StrategyMap::forgetLastCrawl();  // a whole crawl
    benchmark::DoNotOptimize(StrategyMap::create(2));
  }
}
BENCHMARK(BM_StrategyMapCrawl)->Unit(benchmark::kMicrosecond);

void BM_ReachSearch(benchmark::State& state) {
  Match match(1, 6);
  StrategyMap::create(2);
  const int team = GameBoard::gameboard->currentTeam;
  std::vector<Unit*> knights = Unit::getUnitsByTeam(team);
  if (knights.empty()) knights = Unit::getUnitsByTeam(0);
  const bool wholeBoard = state.range(0) != 0;
  size_t cells = 0, i = 0;
  for (auto _ : state) {
    const Unit* k = knights[i++ % knights.size()];
    auto found = ReachSearch::reachableFields(k->cellX(), k->cellY(), k->team, k->strength,
                                              wholeBoard ? 100000 : k->strength * 10, 0);
    cells += found ? found->size() : 0;
  }
  state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReachSearch)->Arg(0)->Arg(1)->ArgNames({"wholeBoard"})->Unit(benchmark::kMicrosecond);

void BM_ComputerTeamDay(benchmark::State& state) {
  unsigned seed = 1;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto match = std::make_unique<Match>(seed++, 6);
    state.ResumeTiming();
    frames += ComputerTurnRunner::runOneTurn(*match->engine).frames;
    state.PauseTiming();
    match.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComputerTeamDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ml
