#include "mapgen/team_land_planner.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "mapgen/battle_mode.h"
#include "mapgen/map_builder.h"
#include "mapgen/random_pick.h"

namespace ml {

namespace {
// Extra land for a computer team, as a share of the common land size, by difficulty. The Expert
// starts as big as the Master: it is stronger by its play.
float computerBonusShare(int difficulty) {
  switch (difficulty) {
    case 1:
      return 0.2f;
    case 2:
      return 0.5f;
    case 3:
    case 4:
      return 1.0f;
    default:
      return 0.0f;
  }
}
}  // namespace

MapBuilder::TeamLandPlan TeamLandPlanner::planTeamLand() {
  const auto& slots = BattleMode::battleMode->playerObjects;
  const bool equalLand = BattleMode::battleMode->equalLand;
  MapBuilder::TeamLandPlan plan;
  const int areaMax = static_cast<int>(builder_.freeFields * 0.5) / builder_.amountTeams;
  logLine("FreeFields: " + std::to_string(builder_.freeFields) + ", areaMax: " + std::to_string(areaMax));
  const int base = (builder_.freeFields - builder_.amountTeams) / builder_.amountTeams;
  plan.areaSize = std::max(std::min(areaMax, base), 2);

  int sum = plan.areaSize * builder_.amountTeams;
  for (const BattleMode::PlayerObject& slot : slots)
    plan.targets.push_back(slot.playerType == BattleMode::kOff ? 0 : plan.areaSize);
  // Stronger computers start bigger, as long as every team keeps room for one more cell.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].playerType != BattleMode::kComputer || equalLand) continue;
    const int bonus =
        static_cast<int>(std::ceil(static_cast<float>(plan.areaSize) * computerBonusShare(slots[i].difficulty)));
    if (sum + bonus > builder_.freeFields - builder_.amountTeams) continue;
    plan.targets[i] += bonus;
    sum += bonus;
  }
  plan.parcels = static_cast<int>(std::ceil(static_cast<float>(plan.areaSize) / 6.0f));
  return plan;
}

void TeamLandPlanner::generateAreas() {
  if (!BattleMode::battleMode || builder_.amountTeams < 1) return;
  const MapBuilder::TeamLandPlan plan = planTeamLand();
  for (size_t slot = 0; slot < plan.targets.size(); ++slot)
    if (BattleMode::battleMode->playerObjects[slot].playerType != BattleMode::kOff)
      growTeamParcels(static_cast<int>(slot) + 1, plan.targets[slot], plan.parcels);
  if (TilemapLayer* area = builder_.areaMap.get()) area->refreshLater();
}

void TeamLandPlanner::growTeamParcels(int team, int target, int parcels) {
  const int parcelSize = std::max(target / parcels, 2);
  int cities = 0;
  int given = 0;
  while (cities < parcels) {
    const int spread = setDistanceToNextArea(team);
    std::vector<MapBuilderVirtualMapField*> candidates;
    builder_.map->forEachField([&](MapBuilderVirtualMapField& field) {
      if (!field.isLand() || field.area != 0 || !checkArea(field.x, field.y, team)) return;
      if (spread < 3 ||
          static_cast<float>(field.distance) >= builder_.areaDistanceToNextArea * static_cast<float>(spread))
        candidates.push_back(&field);
    });
    if (candidates.empty()) return;
    MapBuilderVirtualMapField& seed = *randomPick(candidates);
    given += generateArea(seed.x, seed.y, parcelSize, team);
    // A first parcel of a single cell stays without a capital.
    if (given >= 2) {
      builder_.paint(builder_.objectMap, seed.x, seed.y, builder_.idOfTeam(builder_.cityTile, team), -1);
      seed.hasObject = true;
      ++cities;
    }
  }
}

int TeamLandPlanner::generateArea(int x, int y, int size, int team) {
  builder_.map->setAllAreaAddedThisLoop(false);
  builder_.map->setAllCrawlerChecked2(false);
  std::vector<MapBuilderVirtualMapField*> open;
  if (MapBuilderVirtualMapField* seed = builder_.map->fieldAt(x, y)) open.push_back(seed);
  int placed = 0;
  while (placed < size && !open.empty()) {
    MapBuilderVirtualMapField* c = randomPick(open);
    // Beyond its seed a parcel keeps off the team's older parcels, so it is a province of its own.
    if (placed == 0 || checkArea(c->x, c->y, team)) {
      builder_.paint(builder_.areaMap, c->x, c->y, -1, builder_.idOfTeam(builder_.areaBrush, team));
      c->area = team;
      builder_.map->setAllForbidden(false);
      c->areaAddedThisLoop = true;
      for (int i = 0; i < 4; ++i) {
        MapBuilderVirtualMapField* n = builder_.map->neighbour(*c, i);
        if (!n || !n->isMoveable() || n->area != 0 || n->fieldForbidden || n->crawlerChecked2) continue;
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

bool TeamLandPlanner::checkArea(int x, int y, int team) {
  for (int i = 0; i < 4; ++i) {
    const MapBuilderVirtualMapField* n = builder_.map->neighbour(x, y, i);
    if (n && n->area == team && !n->areaAddedThisLoop) return false;
  }
  return true;
}

int TeamLandPlanner::setDistanceToNextArea(int team) {
  builder_.map->setAllDistance(0);
  std::vector<MapBuilderVirtualMapField*> queue;
  std::vector<char> visited(builder_.map->cellCount(), 0);
  builder_.map->forEachField([&](MapBuilderVirtualMapField& field) {
    if (!field.isMoveable() || field.area != team) return;
    queue.push_back(&field);
    visited[builder_.map->indexOf(field)] = 1;
  });
  int spread = 0;
  for (size_t head = 0; head < queue.size(); ++head) {
    MapBuilderVirtualMapField& c = *queue[head];
    spread = c.distance + 1;
    for (int i = 0; i < 4; ++i) {
      MapBuilderVirtualMapField* n = builder_.map->neighbour(c, i);
      if (!n || !n->isMoveable() || visited[builder_.map->indexOf(*n)]) continue;
      n->distance = c.distance + 1;
      queue.push_back(n);
      visited[builder_.map->indexOf(*n)] = 1;
    }
  }
  return spread;
}

void TeamLandPlanner::placeStartingKnights() {
  if (!BattleMode::battleMode) return;
  const auto& slots = BattleMode::battleMode->playerObjects;
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    if (slots[slot].playerType == BattleMode::kOff) continue;
    const int team = static_cast<int>(slot) + 1;
    std::vector<MapBuilderVirtualMapField*> candidates;
    builder_.map->forEachField([&](MapBuilderVirtualMapField& field) {
      if (field.isMoveable() && field.area == team && !field.hasObject) candidates.push_back(&field);
    });
    // A team without free land ends the placement for itself and every later team.
    if (candidates.empty()) return;
    MapBuilderVirtualMapField* c = randomPick(candidates);
    builder_.paint(builder_.objectMap, c->x, c->y, builder_.idOfTeam(builder_.unit1Tile, team), -1);
    c->hasObject = true;
  }
}

}  // namespace ml
