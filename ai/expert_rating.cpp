#include "ai/expert_rating.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "ai/strategy_map.h"
#include "rules/city.h"
#include "rules/ingame_object.h"
#include "rules/unit.h"

namespace ml {

const ExpertRating::Weights& ExpertRating::weights() {
  // Measured with `marchlands duel --strong 5 --weak 4`.
  static const Weights w{.starve = 6, .starveWindow = 4, .capitalMoney = 3, .cut = 10, .cutMost = 80, .guard = 8};
  return w;
}

// An enemy knight reaches tomorrow the cells within two steps over its own team's land and one
// step beyond; the own cells it could take there (their defence below its strength) need a guard:
// an own knight on them or beside them raises their defence.
void ExpertRating::rateGuards() const {
  const Weights& w = weights();
  std::vector<StrategyMapField>& cells = map_.cells();
  const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
  auto cellAt = [&](int x, int y) -> StrategyMapField* {
    return map_.isWorldPositionInWorld(x, y) ? map_.getFieldByWorldPos(x, y) : nullptr;
  };
  std::vector<StrategyMapField*> ring, next;
  for (StrategyMapField& k : cells) {
    if (k.unitStrength <= 0 || k.team == 0 || k.team == map_.team) continue;
    ring.assign(1, &k);
    for (int step = 0; step < 3 && !ring.empty(); ++step) {
      next.clear();
      for (StrategyMapField* c : ring)
        for (int i = 0; i < 4; ++i) {
          StrategyMapField* n = cellAt(c->x + dx[i], c->y + dy[i]);
          if (!n || !n->moveable) continue;
          if (n->team != k.team)
            n->enemyReach = std::max(n->enemyReach, k.unitStrength);
          else if (step < 2)
            next.push_back(n);
        }
      ring.swap(next);
    }
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    StrategyMapField& c = cells[i];
    const int strength = c.enemyReach == 4 ? 5 : c.enemyReach;
    if (c.team != map_.team || strength <= c.fieldStrength) continue;
    auto guard = [&](StrategyMapField* g) {
      if (g && g->team == map_.team) g->sumPoints += w.guard;
    };
    guard(&c);
    for (int d = 0; d < 4; ++d) guard(cellAt(c.x + dx[d], c.y + dy[d]));
  }
}

int ExpertRating::stayWorth(int x, int y, int strength, int toX, int toY) const {
  const int dx[5] = {0, -1, 1, 0, 0}, dy[5] = {0, 0, 0, -1, 1};  // the cell itself, then its neighbours
  auto cellAt = [&](int cx, int cy) -> const StrategyMapField* {
    return map_.isWorldPositionInWorld(cx, cy) ? map_.getFieldByWorldPos(cx, cy) : nullptr;
  };
  int opened = 0;
  for (int i = 0; i < 5; ++i) {
    const StrategyMapField* q = cellAt(x + dx[i], y + dy[i]);
    // A strength-4 enemy knight beats any defence, a stronger one than the knight its defence too.
    if (!q || q->team != map_.team || q->enemyReach == 0 || q->enemyReach == 4 || q->enemyReach > strength) continue;
    if (std::abs(q->x - toX) + std::abs(q->y - toY) <= 1) continue;  // guarded from the new cell
    int defence = 0;  // q's defence without the knight: an own piece on it, or one beside it that protects
    for (int j = 0; j < 5; ++j) {
      const StrategyMapField* n = cellAt(q->x + dx[j], q->y + dy[j]);
      if (!n || (n->x == x && n->y == y) || n->team != map_.team) continue;
      const IngameObject* piece = n->occupant.get();
      if (piece && piece->team == map_.team && (j == 0 || piece->protectNeighbourField))
        defence = std::max(defence, piece->strength);
    }
    if (q->enemyReach > defence) ++opened;
  }
  return opened * weights().guard;
}

void ExpertRating::rate() const {
  rateGuards();
  const Weights& w = weights();
  const int width = map_.mapMaxX - map_.mapMinX + 1, height = map_.mapMaxY - map_.mapMinY + 1;
  if (width <= 0 || height <= 0) return;
  std::vector<StrategyMapField>& cells = map_.cells();
  auto index = [&](const StrategyMapField& f) { return static_cast<size_t>(&f - cells.data()); };

  // Per enemy province: the worth of each of its cells for the knights it could no longer pay.
  struct Province {
    int starveBonus = 0;
  };
  std::unordered_map<const City*, Province> provinces;
  for (StrategyMapField& f : cells) {
    const City* capital = f.city.get();
    if (f.team == 0 || f.team == map_.team || !capital || provinces.count(capital)) continue;
    Province& p = provinces[capital];
    int levels = 0;
    Unit::forEachOfCity(capital, [&](const Unit* u) { levels += u->strength; });
    const int tomorrow = capital->money + capital->income;
    if (levels > 0 && tomorrow < w.starveWindow)
      p.starveBonus = w.starve * levels * (w.starveWindow - std::max(0, tomorrow)) / std::max(1, w.starveWindow);
  }

  // The cells whose loss cuts a province apart, by a depth-first walk from each enemy capital
  // over its province's cells: a cell is a cut when a branch below it reaches no cell above it.
  std::vector<int> order(cells.size(), 0), low(cells.size(), 0), below(cells.size(), 0);
  int clock = 0;
  struct Frame {
    size_t cell;
    int next;  // the neighbour to look at next
    int cutOff;
  };
  std::vector<Frame> stack;
  const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
  for (StrategyMapField& f : cells) {
    const City* capital = f.city.get();
    if (f.team == 0 || f.team == map_.team || !capital) continue;
    if (f.x != capital->cellX() || f.y != capital->cellY()) {
      f.sumPoints += provinces[capital].starveBonus;
      continue;
    }
    f.sumPoints += provinces[capital].starveBonus + w.capitalMoney * std::max(0, capital->money) / 10;
    const size_t root = index(f);
    order[root] = low[root] = ++clock;
    below[root] = 1;
    stack.push_back({root, 0, 0});
    while (!stack.empty()) {
      Frame& top = stack.back();
      const StrategyMapField& c = cells[top.cell];
      if (top.next < 4) {
        const int i = top.next++;
        const int x = c.x + dx[i], y = c.y + dy[i];
        if (!map_.isWorldPositionInWorld(x, y)) continue;
        const StrategyMapField& n = *map_.getFieldByWorldPos(x, y);
        if (n.team != c.team || n.city.get() != capital) continue;
        const size_t ni = index(n);
        if (order[ni] == 0) {
          order[ni] = low[ni] = ++clock;
          below[ni] = 1;
          stack.push_back({ni, 0, 0});
        } else {
          low[top.cell] = std::min(low[top.cell], order[ni]);
        }
        continue;
      }
      const Frame done = top;
      stack.pop_back();
      if (done.cutOff > 0) cells[done.cell].sumPoints += std::min(w.cutMost, w.cut * done.cutOff);
      if (stack.empty()) break;
      Frame& parent = stack.back();
      low[parent.cell] = std::min(low[parent.cell], low[done.cell]);
      below[parent.cell] += below[done.cell];
      if (low[done.cell] >= order[parent.cell] && parent.cell != root) {
        parent.cutOff += below[done.cell];
      }
    }
  }
}

}  // namespace ml
