#include "mapgen/obstacle_placer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "mapgen/map_builder.h"
#include "mapgen/random_pick.h"

namespace ml {

int ObstaclePlacer::generateObstacles(int obst) {
  int placed = 0;
  size_t brush = 0;
  while (!builder_.obstacleBrushes.empty()) {
    std::vector<MapBuilderVirtualMapField*> candidates;
    builder_.map->forEachField([&](MapBuilderVirtualMapField& field) {
      if (field.isLand()) candidates.push_back(&field);
    });
    if (candidates.empty()) break;

    MapBuilderVirtualMapField* seed = nullptr;
    while (!candidates.empty() && !seed) {
      const size_t index = randomPickIndex(candidates);
      MapBuilderVirtualMapField* candidate = candidates[index];
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
      if (checkBlockedFields(candidate->x, candidate->y)) seed = candidate;
    }
    if (!seed) break;

    if (brush >= builder_.obstacleBrushes.size()) brush = 0;
    const int size = std::min(obst, Random::global().range(1, 6));
    placed += generateObstacle(seed->x, seed->y, size, builder_.obstacleBrushes[brush]);
    ++brush;
    if (placed >= obst) break;
  }
  return placed;
}

int ObstaclePlacer::generateObstacle(int x, int y, int size, int brush) {
  builder_.map->setAllCrawlerChecked2(false);
  std::vector<MapBuilderVirtualMapField*> open;
  if (MapBuilderVirtualMapField* seed = builder_.map->fieldAt(x, y)) open.push_back(seed);
  int placed = 0;
  while (placed < size && !open.empty()) {
    MapBuilderVirtualMapField* c = randomPick(open);
    // The seed was checked by the caller.
    if (placed == 0 || checkBlockedFields(c->x, c->y)) {
      builder_.paint(builder_.floor, c->x, c->y, -1, brush);
      c->moveable = false;
      c->buildable = false;
      builder_.map->setAllForbidden(false);
      for (int i = 0; i < 4; ++i) {
        MapBuilderVirtualMapField* n = builder_.map->neighbour(*c, i);
        if (!n || !n->isLand() || n->fieldForbidden || n->crawlerChecked2) continue;
        n->crawlerChecked2 = true;
        open.push_back(n);
      }
      ++placed;
    } else {
      c->fieldForbidden = true;
    }
    removeByValue(open, c);
  }
  return placed;
}

bool ObstaclePlacer::checkBlockedFields(int startX, int startY) {
  // An obstacle here must leave every moveable neighbour reachable from the others by a
  // short detour, so that no land is cut off and no way becomes long.
  builder_.map->setAllCrawlerChecked(false);
  builder_.map->setAllDistance(0);
  // The walk starts at the first moveable neighbour and ends as soon as it has found them all.
  int unreached = 0;
  std::vector<MapBuilderVirtualMapField*> queue;
  for (int i = 0; i < 4; ++i) {
    MapBuilderVirtualMapField* n = builder_.map->neighbour(startX, startY, i);
    if (!n || !n->isMoveable()) continue;
    ++unreached;
    if (queue.empty()) {
      n->crawlerChecked = true;
      queue.push_back(n);
      --unreached;
    }
  }
  if (unreached == 0) return true;
  auto besideStart = [&](const MapBuilderVirtualMapField& f) {
    return std::abs(f.x - startX) + std::abs(f.y - startY) == 1;
  };
  for (size_t head = 0; head < queue.size(); ++head) {
    MapBuilderVirtualMapField& c = *queue[head];
    if (c.distance + 1 >= builder_.maxDistanceForGoAroundObstacle) continue;
    for (int i = 0; i < 4; ++i) {
      MapBuilderVirtualMapField* n = builder_.map->neighbour(c, i);
      if (!n || !n->isMoveable() || n->crawlerChecked || (n->x == startX && n->y == startY)) continue;
      n->crawlerChecked = true;
      n->distance = c.distance + 1;
      if (besideStart(*n) && --unreached == 0) return true;
      queue.push_back(n);
    }
  }
  return false;
}

void ObstaclePlacer::placeBushes() {
  std::vector<MapBuilderVirtualMapField*> candidates;
  builder_.map->forEachField([&](MapBuilderVirtualMapField& field) {
    if (field.isLand() && field.area == 0 && !field.hasObject) candidates.push_back(&field);
  });
  // One bush for every twenty free land cells, rounded up.
  const double wanted = builder_.freeFields * 0.05;
  if (!(wanted > 0)) return;
  for (int placed = 1; !candidates.empty(); ++placed) {
    const size_t index = randomPickIndex(candidates);
    MapBuilderVirtualMapField* c = candidates[index];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    builder_.paint(builder_.objectMap, c->x, c->y, -1, builder_.bushBrush);
    c->hasObject = true;
    if (!(wanted > placed)) break;
  }
}

}  // namespace ml
