#include "ai/strategy_map.h"

#include <algorithm>

#include "ai/expert_rating.h"
#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/computer_opponent.h"
#include "rules/field.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"

namespace ml {

namespace {
std::shared_ptr<StrategyMap>& held() {
  static std::shared_ptr<StrategyMap> map;
  return map;
}

// What the floor layer says of each cell of its bounds (column by column): whether it is land,
// and whether its floor record lets a building stand there. Worked out again only when a tile
// of the floor changes.
struct Floor {
  const TilemapLayer* layer = nullptr;
  uint64_t version = 0;
  TilemapLayer::Bounds bounds;
  std::vector<char> land, buildable;

  const Floor& of(const TilemapLayer& floor) {
    if (layer == &floor && version == floor.contentVersion()) return *this;
    layer = &floor;
    version = floor.contentVersion();
    bounds = floor.bounds();
    land.clear();
    buildable.clear();
    if (bounds.empty()) return *this;
    for (int x = bounds.minX; x <= bounds.maxX; ++x)
      for (int y = bounds.minY; y <= bounds.maxY; ++y) {
        const TileInfo* tile = floor.tileInfo(x, y);
        land.push_back(tile && tile->collision == TileCollision::None);
        const GameObject* carried = floor.carriedObject(x, y);
        const Field* record = carried ? carried->get<Field>() : nullptr;
        buildable.push_back(record && record->buildable);
      }
    return *this;
  }
};
Floor& floorCache() {
  static Floor floor;
  return floor;
}

// The current map and what is known of the floor go with the scene.
const SceneStateReset resetCurrentMap{[] {
  held().reset();
  floorCache() = Floor{};
}};

int templateStrength(const Ref<GameObject>& templ) {
  const GameObject* o = templ.get();
  const IngameObject* piece = o ? o->get<IngameObject>() : nullptr;
  return piece ? piece->strength : 0;
}
}  // namespace

std::shared_ptr<StrategyMap> StrategyMap::create(int difficultyLevel) {
  std::shared_ptr<StrategyMap> map(new StrategyMap());
  // The cells of a map nobody holds any more are made anew in place.
  if (held() && held().use_count() == 1) map->cells_ = std::move(held()->cells_);
  held() = map;
  map->setDifficulty(difficultyLevel);
  map->crawlMap();
  if (difficultyLevel == kExpertComputer) ExpertRating(*map).rate();
  return map;
}

void StrategyMap::passOver(int difficultyLevel) {
  const GameBoard* board = GameBoard::gameboard.get();
  const TilemapLayer* floorLayer = board ? board->tilemapFloor.get() : nullptr;
  if (!floorLayer || floorLayer->bounds().empty()) return;  // such a crawl stops at once
  StrategyMap passed;
  passed.team = board->currentTeam;
  passed.setDifficulty(difficultyLevel);
  passed.crawlDangerOfEnemyProvinces();
  if (passed.ratingRandomPercent <= 0) return;
  Random& random = Random::global();
  for (const char land : floorCache().of(*floorLayer).land)
    if (land) (void)random.range(0, 100);
}

StrategyMap* StrategyMap::current() { return held().get(); }

std::shared_ptr<StrategyMap> StrategyMap::holdCurrent() { return held(); }

void StrategyMap::setDifficulty(int difficultyLevel) {
  switch (difficultyLevel) {
    case 1:
      ratingEnemyArea = ratingEmptyArea - 1;
      ratingAddHumanArea = 0;
      ratingBushSingle = ratingBushSurround1 = ratingBushSurround2 = ratingBushSurround3 = ratingBushSurround4 = 15;
      ratingFarm = 0;
      ratingCity = 0;
      rating2ndFront = 0;
      ratingUnit = 2;
      ratingRandomPercent = 20;
      ratingPlannedMergePercent = 0.1f;
      break;
    case 2:
      ratingAddHumanArea = 0;
      ratingBushSingle = ratingBushSurround1 = ratingBushSurround2 = ratingBushSurround3 = ratingBushSurround4 = 15;
      ratingCity = 0;
      rating2ndFront = 0;
      ratingUnit = 10;
      ratingRandom = 1;
      ratingRandomPercent = 20;
      ratingPlannedMergePercent = 0.6f;
      break;
    case 3:
      ratingAddHumanArea = 0;
      rating2ndFront = 1;
      ratingUnit = 15;
      ratingRandom = 1;
      ratingRandomPercent = 20;
      ratingPlannedMergePercent = 0.8f;
      break;
    case kExpertComputer:
      // The Expert takes enemy land before free land, keeps its knights behind its front and
      // does not chase enemy knights for their own sake (the Expert's own marks add the rest).
      ratingEnemyArea = 25;
      ratingAddHumanArea = 0;
      rating2ndFront = 6;
      ratingUnit = 8;
      break;
    default:
      break;  // the strongest levels play with the defaults and no randomness
  }
}

// --- the crawl ---------------------------------------------------------------------------

void StrategyMap::crawlMap() {
  const GameBoard* board = GameBoard::gameboard.get();
  team = board ? board->currentTeam : 0;
  logLine("Crawl Strategy Map");
  const TilemapLayer* floorLayer = board ? board->tilemapFloor.get() : nullptr;
  const TilemapLayer::Bounds bounds = floorLayer ? floorLayer->bounds() : TilemapLayer::Bounds{};
  mapMinX = bounds.minX, mapMaxX = bounds.maxX, mapMinY = bounds.minY, mapMaxY = bounds.maxY;
  if (bounds.empty()) {
    cells_.clear();
    columns_ = rows_ = 0;
    return;
  }
  columns_ = mapMaxX - mapMinX + 1;
  rows_ = mapMaxY - mapMinY + 1;
  cells_.resize(static_cast<size_t>(columns_ * rows_));
  // The steps that add to a cell's worth may go in any order (they only add); those that go
  // through every cell share their walks.
  crawlLand();
  crawlDangerOfEnemyProvinces();
  crawlOwnershipAndFront();
  crawlPieces();
  crawlSecondFrontAndWallsBehindIt();
  crawlPlantsAndSecondFrontWorth();
}

void StrategyMap::crawlLand() {
  // The floor's bounds are the map's, so its cells line up with the map's.
  const Floor& floor = floorCache().of(*GameBoard::gameboard->tilemapFloor);
  Random& random = Random::global();
  size_t i = 0;
  for (int ax = 0; ax < columns_; ++ax)
    for (int ay = 0; ay < rows_; ++ay, ++i) {
      StrategyMapField& f = cells_[i];
      f.reset(ax + mapMinX, ay + mapMinY);
      if (floor.land[i]) {
        f.sumPoints += ratingEmptyArea;
        f.moveable = true;
        if (ratingRandomPercent > 0 && random.range(0, 100) <= ratingRandomPercent) f.sumPoints += ratingRandom;
      }
      if (floor.buildable[i]) f.buildable = true;
    }
}

void StrategyMap::crawlDangerOfEnemyProvinces() {
  for (auto& ref : IngameObject::allPieces) {
    IngameObject* piece = ref.get();
    if (!piece || piece->team == team) continue;
    if (piece->isKind(kinds::Unit)) {
      if (City* capital = piece->city.get()) capital->dangerLevel = std::max(capital->dangerLevel, piece->strength);
    } else if (piece->isKind(kinds::City)) {
      if (City* capital = piece->gameObject().get<City>()) {
        const int m = capital->money + capital->income;
        capital->dangerLevel = std::max(capital->dangerLevel, m < 50 ? m / 10 : 4);
      }
    }
  }
}

void StrategyMap::crawlOwnershipAndFront() {
  landCellsAlone_ = true;
  const int rows = rows_;
  for (const Area* land : Area::land()) {
    const int ax = land->cellX() - mapMinX, ay = land->cellY() - mapMinY;
    if (!insideArray(ax, ay)) {
      landCellsAlone_ = false;
      continue;
    }
    StrategyMapField& f = at(ax, ay);
    if (f.hasLand) landCellsAlone_ = false;
    f.hasLand = true;
    f.team = land->team;
    if (!f.city.sharesLifeWith(land->city) && f.city != land->city) f.city = land->city;
    if (land->team == team) {
      f.sumPoints -= ratingEmptyArea;  // own land is worth nothing by itself
      continue;
    }
    f.sumPoints += ratingEnemyArea - ratingEmptyArea;
    if (land->team == 1) f.sumPoints += ratingAddHumanArea;
    const City* capital = f.city.get();
    const int danger = capital ? capital->dangerLevel : 0;
    // The neighbours at x - 1, x + 1, y - 1, y + 1: the enemy is on their right, left, top, bottom.
    auto front = [&](StrategyMapField& n, StrategyMapField::direction sideOfEnemy) {
      n.isFront = true;
      if (capital) {
        n.dangerLevel = danger;
        n.dangerDirection = sideOfEnemy;
      }
    };
    StrategyMapField* c = &f;
    if (ax > 0) front(*(c - rows), StrategyMapField::direction::right);
    if (ax + 1 < columns_) front(*(c + rows), StrategyMapField::direction::left);
    if (ay > 0) front(*(c - 1), StrategyMapField::direction::up);
    if (ay + 1 < rows) front(*(c + 1), StrategyMapField::direction::down);
  }
}

void StrategyMap::crawlPieces() {
  for (auto& ref : IngameObject::allPieces) {
    IngameObject* piece = ref.get();
    if (!piece) continue;
    const Cell cell = piece->gameObject().standingCell();
    const int ax = cell.x - mapMinX, ay = cell.y - mapMinY;
    if (!insideArray(ax, ay)) continue;
    StrategyMapField& f = at(ax, ay);
    if (f.occupant.get() != piece) f.occupant = piece;
    f.occupantSet = true;
    const Kind kind = piece->kind();
    if (kind == kinds::Plant) {
      f.hasPlant = true;
      forNeighbours(ax, ay, [](int, StrategyMapField& n) { ++n.plantSurroundCounter; });
    } else if (kind == kinds::Building) {
      if (const Building* building = piece->gameObject().get<Building>()) {
        f.buildingType = building->type;
        if (piece->team != team) {
          if (building->type == BuildingType::Wall1)
            f.sumPoints += ratingWall1;
          else if (building->type == BuildingType::Wall2)
            f.sumPoints += ratingWall2;
          else if (building->type == BuildingType::Farm)
            f.sumPoints += ratingFarm;
        }
      }
    } else if (kind == kinds::Unit) {
      f.unitStrength = piece->strength;
      if (piece->team != team) {
        f.sumPoints += piece->strength * ratingUnit;
      } else {
        if (logListening())
          logLine("Unit found at " + std::to_string(ax) + "/" + std::to_string(ay) + ":" +
                  std::to_string(piece->strength) + ", " + piece->gameObject().name());
        f.sumPoints += ratingUnplannedMerge;
      }
    } else if (kind == kinds::City && piece->team != team) {
      f.sumPoints += ratingCity;
    }
    setStrength(ax, ay, piece->strength);
    if (piece->protectNeighbourField)
      forNeighbours(ax, ay, [&](int, StrategyMapField& n) {
        if (n.team == piece->team) n.fieldStrength = std::max(n.fieldStrength, piece->strength);
      });
  }
}

void StrategyMap::crawlPlantsAndSecondFrontWorth() {
  const int plantRating[5] = {ratingBushSingle, ratingBushSurround1, ratingBushSurround2, ratingBushSurround3,
                              ratingBushSurround4};
  for (StrategyMapField& f : cells_) {
    f.leaveUnsetReferences();
    if (f.team == team && f.is2ndFront && !f.isFront) f.sumPoints += rating2ndFront;
    if (!f.hasPlant) continue;
    f.sumPoints += plantRating[std::clamp(f.plantSurroundCounter, 0, 4)];
    if (f.team == 0) f.sumPoints -= ratingEmptyArea;  // the plant's rating replaces the land's
  }
}

void StrategyMap::crawlSecondFrontAndWallsBehindIt() {
  const GameBoard* board = GameBoard::gameboard.get();
  const int wall1Strength = board ? templateStrength(board->wall1Template) : 0;
  const int wall2Strength = board ? templateStrength(board->wall2Template) : 0;
  // For a land cell A and a direction: its neighbour N of another team (not nobody's) and the
  // cell B behind N of N's team; N keeps the weakest wall found on such a B.
  auto behind = [&](int landTeam, StrategyMapField& n, const StrategyMapField& b) {
    if (n.team == landTeam || n.team == 0 || b.team != n.team) return;
    const int g = b.buildingType == BuildingType::Wall1   ? wall1Strength
                  : b.buildingType == BuildingType::Wall2 ? wall2Strength
                                                          : 0;
    if (n.wall2ndFrontMinStrength == -1 || g < n.wall2ndFrontMinStrength) n.wall2ndFrontMinStrength = g;
  };
  // The second front: the cells beside an own front cell.
  auto secondFront = [&](int ax, int ay, StrategyMapField& f) {
    if (!f.isFront || f.team != team) return;
    StrategyMapField* c = &f;
    if (ax > 0) (c - rows_)->is2ndFront = true;
    if (ax + 1 < columns_) (c + rows_)->is2ndFront = true;
    if (ay > 0) (c - 1)->is2ndFront = true;
    if (ay + 1 < rows_) (c + 1)->is2ndFront = true;
  };
  if (landCellsAlone_) {
    // Every land cell stands alone on a cell of the map, and the weakest wall does not depend on
    // the order in which the land is gone through: the map's cells say it all.
    const int rows = rows_;
    for (int ax = 0; ax < columns_; ++ax)
      for (int ay = 0; ay < rows; ++ay) {
        StrategyMapField& a = at(ax, ay);
        secondFront(ax, ay, a);
        if (!a.hasLand) continue;
        StrategyMapField* c = &a;
        if (ax >= 2) behind(a.team, *(c - rows), *(c - 2 * rows));
        if (ax + 2 < columns_) behind(a.team, *(c + rows), *(c + 2 * rows));
        if (ay >= 2) behind(a.team, *(c - 1), *(c - 2));
        if (ay + 2 < rows) behind(a.team, *(c + 1), *(c + 2));
      }
    return;
  }
  for (int ax = 0; ax < columns_; ++ax)
    for (int ay = 0; ay < rows_; ++ay) secondFront(ax, ay, at(ax, ay));
  const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
  for (const Area* land : Area::land()) {
    const int ax = land->cellX() - mapMinX, ay = land->cellY() - mapMinY;
    for (int i = 0; i < 4; ++i) {
      const int bx = ax + 2 * dx[i], by = ay + 2 * dy[i];
      if (!insideArray(bx, by) || !insideArray(ax + dx[i], ay + dy[i])) continue;
      behind(land->team, at(ax + dx[i], ay + dy[i]), at(bx, by));
    }
  }
}

// --- coordinates and lookups ---------------------------------------------------------------

void StrategyMap::setStrength(int ax, int ay, int strength) {
  StrategyMapField& f = at(ax, ay);
  f.fieldStrength = std::max(f.fieldStrength, strength);
}

bool StrategyMap::isMoveable(int x, int y, int knightTeam, int strength) {
  StrategyMap* map = current();
  if (!map || !map->isWorldPositionInWorld(x, y)) return false;
  return map->getFieldByWorldPos(x, y)->isMoveable(knightTeam, strength);
}

bool StrategyMap::isSkippable(int x, int y, int team, int strength) {
  StrategyMap* map = current();
  if (!map || !map->isWorldPositionInWorld(x, y)) return false;
  const StrategyMapField* f = map->getFieldByWorldPos(x, y);
  return f->isMoveable(team, strength) || f->team == team;
}

void StrategyMap::writeFixDistanceToAllFields() {
  StrategyMap* map = current();
  if (!map) return;
  // Only the cells that a search has found since the last time can differ.
  const uint32_t since = map->fixedAtSearchMark_;
  map->fixedAtSearchMark_ = map->lastSearchMark;
  for (StrategyMapField& f : map->cells_) {
    if (f.foundBySearch <= since) continue;
    f.distance = f.distanceCalc;
    f.onlySkippable = f.onlySkippableCalc;
    f.skippableIterator = f.skippableIteratorCalc;
    f.prevPosition = f.prevPositionCalc;
  }
}

std::vector<StrategyMapField*> StrategyMap::getFieldsReachableByDay(const std::vector<StrategyMapField*>& list,
                                                                    int day) {
  const GameBoard* board = GameBoard::gameboard.get();
  const int reach = day * (board ? board->unitsMovingDistance : 3);
  std::vector<StrategyMapField*> out;
  for (StrategyMapField* f : list)
    if (f->distance <= reach) out.push_back(f);
  return out;
}

}  // namespace ml
