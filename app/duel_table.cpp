#include "app/duel_table.h"

#include <cstdio>

#include "app/battle_settings.h"
#include "app/game.h"
#include "app/process_pool.h"
#include "app/simulation.h"
#include "engine/engine.h"
#include "mapgen/battle_mode.h"

namespace ml {

namespace {
std::string percentOf(int part, int whole) {
  if (whole == 0) return "-";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f %%", 100.0 * part / whole);
  return buf;
}
}  // namespace

std::string DuelTable::playOne(int size, const std::string& style, int land, unsigned seed, int team1Strength,
                               int team2Strength, int maxDays) {
  Engine engine;
  GameOptions options = GameOptions::unwatchedComputers(seed);
  Game::setUp(engine, options);
  Game::start(engine, "Home");
  BattleSettings settings;
  settings.size = size;
  settings.land = land;
  settings.style = style;
  // A battle's difficulty counts from 0: strength 1 is difficulty 0.
  settings.players = {{BattleMode::kComputer, team1Strength - 1}, {BattleMode::kComputer, team2Strength - 1}};
  settings.seed = seed;  // the same map whichever computer plays which team
  settings.equalLand = true;
  settings.applyTo(*BattleMode::battleMode);
  engine.loadScene("BattleLevel");
  engine.frame(0);
  const SimulationResult result = runMatch(engine, maxDays, 1.0f, 4000LL * maxDays + 20000);
  if (result.stalled) throw std::runtime_error("a day never ended");
  return result.winner == 1 ? "team1" : result.winner == 2 ? "team2" : "draw";
}

std::vector<DuelTable::Row> DuelTable::play(int processes) const {
  struct Match {
    size_t row;
    unsigned seed;
    bool strongFirst;
  };
  std::vector<Row> rows;
  std::vector<Match> matches;
  for (int size : sizes)
    for (const std::string& style : styles) {
      Row row;
      row.size = size;
      row.style = style;
      rows.push_back(row);
      for (int s = firstSeed; s < firstSeed + seeds; ++s)
        for (bool strongFirst : {true, false})
          matches.push_back({rows.size() - 1, static_cast<unsigned>(s), strongFirst});
    }
  const std::vector<ProcessResult> outputs = runInProcesses(static_cast<int>(matches.size()), processes, [&](int job) {
    const Match& m = matches[static_cast<size_t>(job)];
    const Row& r = rows[m.row];
    return playOne(r.size, r.style, land, m.seed, m.strongFirst ? strong : weak, m.strongFirst ? weak : strong,
                   maxDays);
  });
  for (size_t i = 0; i < matches.size(); ++i) {
    const Match& m = matches[i];
    Row& r = rows[m.row];
    const ProcessResult& out = outputs[i];
    if (!out.finished) {
      r.failures.push_back("seed " + std::to_string(m.seed) +
                           (m.strongFirst ? " (strong first): " : " (weak first): ") + out.output);
      continue;
    }
    if (out.output == "draw")
      ++r.draws;
    else if ((out.output == "team1") == m.strongFirst)
      ++r.wins;
    else
      ++r.losses;
  }
  return rows;
}

std::string DuelTable::text(const std::vector<Row>& rows) const {
  auto name = [](int strength) {
    return strength == 5 ? std::string("the Expert (5)") : "strength " + std::to_string(strength);
  };
  std::string out = name(strong) + " against " + name(weak) + ", two teams on equal land (" + std::to_string(land) +
                    " %), seeds " + std::to_string(firstSeed) + " to " + std::to_string(firstSeed + seeds - 1) +
                    ", each map played twice (each side once first), at most " + std::to_string(maxDays) + " days\n\n";
  out += "| map | matches | wins | losses | draws | win rate |\n|---|---:|---:|---:|---:|---:|\n";
  Row all;
  auto line = [&](const std::string& map, const Row& r) {
    out += "| " + map + " | " + std::to_string(r.matches()) + " | " + std::to_string(r.wins) + " | " +
           std::to_string(r.losses) + " | " + std::to_string(r.draws) + " | " + percentOf(r.wins, r.matches()) + " |\n";
  };
  for (const Row& r : rows) {
    line(std::to_string(r.size) + "x" + std::to_string(r.size) + " " + r.style, r);
    all.wins += r.wins;
    all.losses += r.losses;
    all.draws += r.draws;
    all.failures.insert(all.failures.end(), r.failures.begin(), r.failures.end());
  }
  if (rows.size() > 1) line("all", all);
  for (const std::string& f : all.failures) out += "failed: " + f + "\n";
  return out;
}

}  // namespace ml
