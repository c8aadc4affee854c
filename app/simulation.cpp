#include "app/simulation.h"

#include "app/province_watch.h"
#include "engine/engine.h"
#include "engine/rounding.h"
#include "formats/json.h"
#include "rules/area.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/match_history.h"

namespace ml {

SimulationResult runMatch(Engine& engine, int maxDays, float dt, long long maxFrames,
                          const std::function<void()>& afterFrame, ProvinceWatch* watch) {
  SimulationResult result;
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return result;
  int lastTeam = board->currentTeam;
  while (!board->gameOver && result.days < maxDays) {
    if (result.frames >= maxFrames) {
      result.stalled = true;
      break;
    }
    engine.frame(dt);
    ++result.frames;
    if (afterFrame) afterFrame();
    if (watch) {
      result.brokenInvariant = watch->afterFrame(*board, result.frames);
      if (!result.brokenInvariant.empty()) break;
    }
    // A round of days ends when the turn passes back to a lower team.
    if (board->currentTeam < lastTeam) ++result.days;
    lastTeam = board->currentTeam;
  }
  result.finished = board->gameOver;
  if (const MatchHistory* history = MatchHistory::current.get()) {
    for (const MatchHistory::Sample& s : history->samples()) result.courseDays.push_back(s.day);
    for (int t : history->teams()) {
      SimulationResult::Course c;
      c.team = t;
      for (const MatchHistory::Sample& s : history->samples()) {
        c.land.push_back(s.land[static_cast<size_t>(t)]);
        c.income.push_back(s.income[static_cast<size_t>(t)]);
        c.knights.push_back(s.knights[static_cast<size_t>(t)]);
      }
      result.course.push_back(std::move(c));
    }
  }
  // A campaign match that ends with teams left was won by team 1's superiority.
  if (board->gameOver) result.winner = board->winningTeam;
  double total = 0;
  for (int t = 0; t < 6; ++t) total += Area::areaAmountByTeam[static_cast<size_t>(t)];
  for (int t = 1; t <= 6; ++t) {
    const auto& bought = board->purchases[static_cast<size_t>(t)];
    const int land = Area::areaAmountByTeam[static_cast<size_t>(t - 1)];
    if (land == 0 && bought.knights == 0 && bought.walls == 0 && bought.farms == 0 && !City::teamHasCapital(t))
      continue;
    SimulationResult::Team team;
    team.team = t;
    if (const auto* object = board->teamObject(t)) team.name = object->teamName;
    team.landShare = total > 0 ? roundToIntHalfEven(land / total * 100.0) : 0;
    team.knights = bought.knights;
    team.walls = bought.walls;
    team.farms = bought.farms;
    result.teams.push_back(team);
  }
  return result;
}

std::string SimulationResult::text() const {
  std::string out;
  if (winner) {
    std::string name;
    for (const Team& t : teams)
      if (t.team == winner) name = t.name;
    out += "winner: team " + std::to_string(winner) + " (" + name + ")\n";
  } else {
    out += std::string("winner: none (") +
           (stalled                    ? "stalled"
            : !brokenInvariant.empty() ? "stopped at a broken invariant"
            : finished                 ? "nobody left"
                                       : "day limit") +
           ")\n";
  }
  if (!brokenInvariant.empty()) out += "broken: " + brokenInvariant + "\n";
  out += "days: " + std::to_string(days) + "\n";
  if (!code.empty()) out += "code: " + code + "\n";
  for (const Team& t : teams)
    out += "team " + std::to_string(t.team) + " " + t.name + ": land " + std::to_string(t.landShare) + "%, bought " +
           std::to_string(t.knights) + " knights, " + std::to_string(t.walls) + " walls, " + std::to_string(t.farms) +
           " farms\n";
  return out;
}

std::string SimulationResult::json() const {
  JsonWriter j;
  j.beginObject();
  j.key("winner").value(winner).key("finished").value(finished).key("stalled").value(stalled);
  j.key("days").value(days).key("frames").value(frames);
  if (!code.empty()) j.key("code").value(code);
  if (!brokenInvariant.empty()) j.key("broken").value(brokenInvariant);
  j.key("teams").beginArray();
  for (const Team& t : teams) {
    j.beginObject();
    j.key("team").value(t.team).key("name").value(t.name).key("land").value(t.landShare);
    j.key("knights").value(t.knights).key("walls").value(t.walls).key("farms").value(t.farms);
    j.endObject();
  }
  j.endArray();
  auto numbers = [&](const char* key, const std::vector<int>& values) {
    j.key(key).beginArray();
    for (int v : values) j.value(v);
    j.endArray();
  };
  j.key("course").beginObject();
  numbers("days", courseDays);
  j.key("teams").beginArray();
  for (const Course& c : course) {
    j.beginObject().key("team").value(c.team);
    numbers("land", c.land);
    numbers("income", c.income);
    numbers("knights", c.knights);
    j.endObject();
  }
  j.endArray().endObject().endObject();
  return j.str();
}

}  // namespace ml
