#include "rules/day_summary.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "rules/area.h"
#include "rules/unit.h"

namespace ml {

namespace {
struct Record {
  bool taken = false;
  std::vector<std::pair<int, int>> cells;
  std::vector<Ref<Unit>> knights;
};
std::array<Record, 7> records;  // by team

const SceneStateReset resetRecords{&DaySummary::forgetAll};

std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
}  // namespace

void DaySummary::forgetAll() { records = {}; }

void DaySummary::recordEndOfDay(int team) {
  if (team < 1 || team > 6) return;
  Record& r = records[static_cast<size_t>(team)];
  r = {};
  r.taken = true;
  for (const Area* a : Area::land())
    if (a->team == team) r.cells.push_back({a->cellX(), a->cellY()});
  for (Unit* u : Unit::getUnitsByTeam(team)) r.knights.emplace_back(u);
}

std::optional<DaySummary::Losses> DaySummary::sinceLastDay(int team) {
  if (team < 1 || team > 6 || !records[static_cast<size_t>(team)].taken) return std::nullopt;
  Losses losses;
  const Record& r = records[static_cast<size_t>(team)];
  for (const auto& [x, y] : r.cells) {
    const Area* a = Area::getAreaWithPosition(x, y);
    losses.cells += !a || a->team != team;
  }
  // A knight that fell has left the knight list, even before its object is gone at the frame's end.
  const std::vector<Unit*> now = Unit::getUnitsByTeam(team);
  for (const Ref<Unit>& k : r.knights) losses.knights += std::find(now.begin(), now.end(), k.get()) == now.end();
  return losses;
}

std::string DaySummary::text(const Losses& l) {
  if (l.cells == 0 && l.knights == 0) return "While the others played you lost nothing.";
  std::string lost;
  if (l.cells > 0) lost = count(l.cells, "cell", "cells");
  if (l.knights > 0) lost += (lost.empty() ? "" : " and ") + count(l.knights, "knight", "knights");
  return "While the others played you lost " + lost + ".";
}

}  // namespace ml
