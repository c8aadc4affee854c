// The fixed, seeded performance suite. Each figure is one line; the fingerprint at the end is a
// hash of the final boards of its matches, so a change in what the game decides shows at once.
#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "ai/computer_player.h"
#include "ai/reach_search.h"
#include "ai/strategy_map.h"
#include "app/battle_settings.h"
#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "formats/nrbf/nrbf_reader.h"
#include "formats/nrbf/nrbf_writer.h"
#include "mapgen/battle_map_scene.h"
#include "mapgen/battle_mode.h"
#include "mapgen/map_builder.h"
#include "media/draw_list.h"
#include "rules/board_content.h"
#include "rules/computer_opponent.h"
#include "rules/game_board.h"
#include "rules/level_data.h"
#include "rules/level_file.h"
#include "rules/level_scene.h"
#include "rules/moveable_field.h"
#include "rules/unit.h"

namespace ml {

namespace {
#ifdef __EMSCRIPTEN__
using Clock = std::chrono::steady_clock;
#else
// The processor time of this thread: what the game's work costs, without the time the thread
// waits while the machine runs something else.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec));
  }
};
#endif

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void line(const char* format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  std::cout << buf << "\n" << std::flush;
}

uint64_t fnv(uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The bench plays levels of its own (assets/bench): copies of early campaign levels kept as they
// were, so that the fingerprint follows what the game decides, not how the campaign is tuned.
constexpr const char* kBenchLevels = "bench";

// A headless run of the game with the given seed, standing at the start menu.
void startGame(Engine& engine, uint64_t seed, bool computersOnly) {
  GameOptions options = GameOptions::unwatchedComputers(seed);
  options.computersOnly = computersOnly;
  options.levelsFolder = kBenchLevels;
  Game::setUp(engine, options);
  Game::start(engine, "Home");
}

struct MatchFigures {
  std::vector<double> dayMilliseconds;    // compute time of each computer team's day
  std::vector<double> setupMilliseconds;  // level setup (with the map's generation) of each match
  double worstFrame = 0;                  // the longest single frame: what a player would feel
  double totalMilliseconds = 0;           // whole matches, setup included
  int matches = 0;
  bool repeatable = true;
};

// What a match ended with: the scene and its day, then every record of the board.
std::vector<std::string> finalBoard(const std::string& scene) {
  std::vector<std::string> texts = LevelData::ofCurrentBoard().mapobjects;
  texts.insert(texts.begin(), scene + std::to_string(GameBoard::gameboard->day));
  return texts;
}

// Plays one computer-only match of the scene to its end or the day limit and returns its final
// board. The first frame sets the level up (and generates a battle's map) before the first
// team's day begins. Without `eachFrame` the match is timed as a whole and adds to the total
// time; with it, the computer reports each day's start, so that setup and days are timed apart,
// each day from its start to the start of the next (the end of the day and the handing over
// included), and so is every frame.
std::vector<std::string> playMatchOnce(const std::string& scene, uint64_t seed, const BattleSettings* battle,
                                       int maxDays, bool eachFrame, MatchFigures& figures) {
  Engine engine;
  startGame(engine, seed, true);
  if (battle) battle->applyTo(*BattleMode::battleMode);
  engine.loadScene(scene);
  engine.frame(0);
  ComputerPlayer* computer = ComputerPlayer::computerPlayer.get();
  Clock::time_point frameStart, segmentStart;
  double day = 0;
  bool dayRunning = false, setUp = false;
  if (computer && eachFrame)
    computer->onDayStarted = [&] {
      const auto now = Clock::now();
      if (!setUp) {
        figures.setupMilliseconds.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
        setUp = true;
      } else if (dayRunning) {
        figures.dayMilliseconds.push_back(day + std::chrono::duration<double, std::milli>(now - segmentStart).count());
      }
      day = 0;
      dayRunning = true;
      segmentStart = now;
    };
  GameBoard& board = *GameBoard::gameboard;
  int team = board.currentTeam, rounds = 0;
  long long frames = 0;
  const auto matchStart = Clock::now();
  while (!board.gameOver && rounds < maxDays && frames < 500000) {
    if (eachFrame) frameStart = segmentStart = Clock::now();
    engine.frame(1.0f);
    ++frames;
    if (eachFrame) {
      const auto frameEnd = Clock::now();
      if (dayRunning) day += std::chrono::duration<double, std::milli>(frameEnd - segmentStart).count();
      if (setUp)
        figures.worstFrame =
            std::max(figures.worstFrame, std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
    }
    if (board.currentTeam != team) {
      if (board.currentTeam < team) ++rounds;
      team = board.currentTeam;
    }
  }
  if (!eachFrame) figures.totalMilliseconds += millisecondsSince(matchStart);
  if (computer && ComputerPlayer::computerPlayer) computer->onDayStarted = nullptr;
  return finalBoard(scene);
}

// Plays the match twice: timed as a whole for the matches per second, then again with every
// frame and day timed. Reading the thread's clock costs about half a microsecond, as much as a
// short frame, so the first play reads it only at the ends. The two plays are the same match;
// a difference says that the game is not repeatable, and the bench says so.
void playMatch(const std::string& scene, uint64_t seed, const BattleSettings* battle, int maxDays,
               MatchFigures& figures, uint64_t* fingerprint) {
  const std::vector<std::string> whole = playMatchOnce(scene, seed, battle, maxDays, false, figures);
  const std::vector<std::string> timed = playMatchOnce(scene, seed, battle, maxDays, true, figures);
  if (whole != timed) {
    std::cerr << "bench: two plays of " << scene << " with seed " << seed << " ended differently\n";
    figures.repeatable = false;
  }
  ++figures.matches;
  if (fingerprint)
    for (const std::string& text : whole) *fingerprint = fnv(*fingerprint, text);
}

void reportMatches(const std::string& name, const MatchFigures& f) {
  const auto& d = f.dayMilliseconds;
  line(
      "%-36s %2d matches, %6.1f matches/s; computer day median %.3f ms, worst %.3f ms; worst frame %.3f ms; "
      "setup %.3f ms",
      name.c_str(), f.matches, f.totalMilliseconds > 0 ? f.matches * 1000.0 / f.totalMilliseconds : 0.0, median(d),
      d.empty() ? 0.0 : *std::max_element(d.begin(), d.end()), f.worstFrame, median(f.setupMilliseconds));
  if (!f.repeatable) line("%-36s NOT REPEATABLE: the same seed played twice ended differently", name.c_str());
}

// A battle of `teams` computer teams of the difficulties 3, 2, 1, 0, 2, 3 (in this order).
BattleSettings battleOf(int size, const char* style, int teams) {
  BattleSettings s;
  s.size = size;
  s.land = 70;
  s.style = style;
  const int difficulty[6] = {3, 2, 1, 0, 2, 3};
  s.players.clear();
  for (int t = 0; t < teams; ++t) s.players.push_back({BattleMode::kComputer, difficulty[t]});
  return s;
}
BattleSettings sixTeams(const char* style) { return battleOf(20, style, 6); }

void benchGeneration(uint64_t seed, int perSize) {
  for (const char* style : {"island", "continent"})
    for (int size : {6, 10, 14, 20}) {
      std::vector<double> times;
      for (int i = 0; i < perSize; ++i) {
        Engine engine;
        engine.random().seed(seed + static_cast<uint64_t>(i));
        BattleMapScene scene = setUpBattleMapScene(engine);
        BattleSettings s = sixTeams(style);
        s.size = size;
        if (size < 8) s.players.resize(4);
        s.applyTo(*scene.battleMode);
        engine.frame(0);
        const auto start = Clock::now();
        scene.mapBuilder->buildMap();
        times.push_back(millisecondsSince(start));
      }
      line("generate %2dx%-2d %-10s               %.3f ms per map (median of %d)", size, size, style, median(times),
           perSize);
    }
}

// Crawls and reach searches on a 20 x 20 six-team battle after a few rounds of play.
void benchThinking(uint64_t seed) {
  Engine engine;
  startGame(engine, seed, true);
  sixTeams("continent").applyTo(*BattleMode::battleMode);
  engine.loadScene("BattleLevel");
  engine.frame(0);
  GameBoard& board = *GameBoard::gameboard;
  for (int f = 0; f < 400 && !board.gameOver; ++f) engine.frame(1.0f);
  // Whole crawls, and crawls on the cells the last one left with nothing changed: what every
  // crawl pays.
  auto timeCrawls = [](bool whole) {
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
      if (whole) StrategyMap::forgetLastCrawl();
      const auto start = Clock::now();
      auto map = StrategyMap::create(2);
      times.push_back(millisecondsSince(start));
    }
    return times;
  };
  const std::vector<double> crawls = timeCrawls(true), againCrawls = timeCrawls(false);
  std::vector<double> searches;
  auto map = StrategyMap::create(2);
  for (int i = 0; i < 20; ++i)
    for (Unit* knight : Unit::getUnitsByTeam(board.currentTeam)) {
      const auto start = Clock::now();
      (void)ReachSearch::reachableFields(knight->cellX(), knight->cellY(), knight->team, knight->strength,
                                         knight->strength * 10, 0);
      searches.push_back(millisecondsSince(start));
    }
  line("strategy map crawl, 20x20                %.4f ms per crawl (median of %zu)", median(crawls), crawls.size());
  line("strategy map crawl again, 20x20          %.4f ms per crawl (median of %zu)", median(againCrawls),
       againCrawls.size());
  line("reach search, 20x20                      %.4f ms per search (median of %zu)", median(searches),
       searches.size());
}

void benchSetupAndSnapshot(uint64_t seed) {
  Engine engine;
  startGame(engine, seed, false);
  sixTeams("continent").applyTo(*BattleMode::battleMode);
  const auto start = Clock::now();
  engine.loadScene("BattleLevel");
  engine.frame(0);
  engine.frame(0);
  const double setup = millisecondsSince(start);
  std::vector<double> writes, reads;
  for (int i = 0; i < 50; ++i) {
    auto w = Clock::now();
    const auto bytes = nrbf::write(LevelData::ofCurrentBoard().toRecord());
    writes.push_back(millisecondsSince(w));
    auto r = Clock::now();
    (void)LevelData::fromRecord(nrbf::read(bytes));
    reads.push_back(millisecondsSince(r));
  }
  line("level setup, generated 20x20 battle      %.3f ms", setup);
  std::vector<double> lists;
  DrawOptions drawOptions;
  for (int i = 0; i < 50; ++i) {
    auto s = Clock::now();
    (void)buildDrawList(engine, drawOptions);
    lists.push_back(millisecondsSince(s));
  }
  line("draw list, 20x20 battle                  %.4f ms per frame", median(lists));
  // A frame while the player thinks: nothing but the glows and pulses of the board moves.
  std::vector<double> idle;
  for (int i = 0; i < 300; ++i) {
    auto s = Clock::now();
    engine.frame(1.0f / 60);
    (void)buildDrawList(engine, drawOptions);
    idle.push_back(millisecondsSince(s));
  }
  line("idle frame with its draw list, 20x20     %.4f ms per frame (median of %zu)", median(idle), idle.size());
  for (auto [w, h] : {std::pair{480, 854}, std::pair{1600, 900}})
    if (FrameDrawTimer timer = frameDrawTimer()) {
      const double ms = timer(w, h, 30);
      if (ms >= 0) line("frame drawn offscreen, %4dx%-4d          %.3f ms per frame", w, h, ms);
    }
  line("snapshot write / read, 20x20             %.4f ms / %.4f ms", median(writes), median(reads));
}
}  // namespace

int runBenchCommand(const std::vector<std::string>& args) {
  CommandLine cl = CommandHelp::of("bench")->read(args);
  const uint64_t seed = static_cast<uint64_t>(cl.number("seed", 0, (1LL << 62)).value_or(2024));
  const bool quick = cl.flag("quick");
  line("Marchlands bench, seed %llu%s", static_cast<unsigned long long>(seed), quick ? " (quick)" : "");
  uint64_t fingerprint = 1469598103934665603ull;
  const int levelMatches = quick ? 1 : 3;
  const std::vector<std::string> levels = Game::levelNames(BoardContent::defaultAssetsDir(), kBenchLevels);
  // A first match that counts for nothing: a browser compiles the game's code as it first runs
  // it, and the first row would time that.
  if (!levels.empty()) {
    MatchFigures warmUp;
    playMatchOnce(levels.front(), seed, nullptr, 150, false, warmUp);
  }
  for (const std::string& level : levels) {
    MatchFigures f;
    for (int m = 0; m < levelMatches; ++m)
      playMatch(level, seed + static_cast<uint64_t>(m), nullptr, 150, f, &fingerprint);
    reportMatches("level " + level, f);
  }
  // Battles by size, style and number of teams. The fingerprint takes the first matches of the
  // 20x20 six-team battles (one each with --quick, two without), the others only give figures.
  for (int size : {20, 12})
    for (const char* style : {"continent", "island"})
      for (int teams : {6, 2}) {
        MatchFigures f;
        const BattleSettings s = battleOf(size, style, teams);
        const int matches = quick ? 1 : size == 20 ? 4 : 12;
        const int fingerprinted = size == 20 && teams == 6 ? (quick ? 1 : 2) : 0;
        for (int m = 0; m < matches; ++m)
          playMatch("BattleLevel", seed + static_cast<uint64_t>(m), &s, 150, f,
                    m < fingerprinted ? &fingerprint : nullptr);
        reportMatches("battle " + std::to_string(size) + "x" + std::to_string(size) + " " + style + ", " +
                          std::to_string(teams) + " teams",
                      f);
      }
  // The Expert's days: six Experts on a 20x20 board, outside the fingerprint.
  for (const char* style : {"continent", "island"}) {
    MatchFigures f;
    BattleSettings s = sixTeams(style);
    for (BattleMode::PlayerObject& p : s.players) p.difficulty = kExpertComputer - 1;
    for (int m = 0; m < (quick ? 1 : 4); ++m)
      playMatch("BattleLevel", seed + static_cast<uint64_t>(m), &s, 150, f, nullptr);
    reportMatches(std::string("Expert battle 20x20 ") + style + ", 6 teams", f);
  }
  benchThinking(seed);
  benchGeneration(seed, quick ? 3 : 20);
  benchSetupAndSnapshot(seed);
  line("fingerprint %016llx", static_cast<unsigned long long>(fingerprint));
  return 0;
}

}  // namespace ml
