#include "ai/strategy_map.h"

#include <algorithm>
#include <type_traits>

#include "ai/crawl_changes.h"
#include "ai/expert_rating.h"
#include "ai/floor_cells.h"
#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/computer_opponent.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"

namespace ml {

namespace {
std::shared_ptr<StrategyMap>& held() {
  static std::shared_ptr<StrategyMap> map;
  return map;
}

// What a crawl's cells depend on besides the land and the pieces: a crawl can start from the last
// one's cells only where these are the same.
struct CrawlKey {
  int team = 0, difficulty = 0, wall1Strength = 0, wall2Strength = 0;
  const TilemapLayer* floor = nullptr;
  uint64_t floorVersion = 0;
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  bool operator==(const CrawlKey&) const = default;
};

// What the newest crawl left for the next one to start from.
struct LastCrawl {
  uint64_t id = 0;  // 0: none
  CrawlKey key;
  std::vector<int> worth;  // each cell's worth before its bonus and the ratings after the crawl
  std::vector<std::pair<const City*, int>> dangers;
  CrawlInputs inputs;
  ChangedCells changed;
};
LastCrawl& lastCrawl() {
  static LastCrawl last;
  return last;
}
uint64_t crawlsMade = 0;
bool checkingCrawls = false;
size_t workedOut = 0;
std::string& crawlProblemText() {
  static std::string problem;
  return problem;
}

// The current map and what is known of the floor go with the scene.
const SceneStateReset resetCurrentMap{[] {
  held().reset();
  lastCrawl() = LastCrawl{};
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
  if (held() && held().use_count() == 1) {
    map->cells_ = std::move(held()->cells_);
    map->crawlId_ = held()->crawlId_;
  }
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
  for (size_t cells = FloorCells::of(*floorLayer).landCells.size(); cells > 0; --cells) (void)random.range(0, 100);
}

StrategyMap* StrategyMap::current() { return held().get(); }

std::shared_ptr<StrategyMap> StrategyMap::holdCurrent() { return held(); }

void StrategyMap::setDifficulty(int difficultyLevel) {
  difficulty_ = difficultyLevel;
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
    crawlId_ = lastCrawl().id = 0;
    return;
  }
  columns_ = mapMaxX - mapMinX + 1;
  rows_ = mapMaxY - mapMinY + 1;
  cells_.resize(static_cast<size_t>(columns_ * rows_));
  crawlDangerOfEnemyProvinces();  // first: the land's step reads the danger it marks
  LastCrawl& last = lastCrawl();
  const CrawlKey key{team,
                     difficulty_,
                     templateStrength(board->wall1Template),
                     templateStrength(board->wall2Template),
                     floorLayer,
                     floorLayer->contentVersion(),
                     bounds.minX,
                     bounds.minY,
                     bounds.maxX,
                     bounds.maxY};
  // A log listening hears every knight the crawl finds: only a whole crawl tells them all.
  const bool partial =
      crawlId_ != 0 && crawlId_ == last.id && key == last.key && !logListening() && crawlChangedCells();
  if (!partial) {
    last.inputs.read(mapMinX, mapMinY, columns_, rows_);
    crawlStructure(EveryCell{}, last.inputs);
    last.worth.resize(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) last.worth[i] = cells_[i].sumPoints;
  }
  workedOut = partial ? last.changed.count() : cells_.size();
  // (A whole crawl reads the board through the last reading brought up to date: it is checked too.)
  if (checkingCrawls && crawlProblemText().empty()) checkAgainstWholeCrawl();
  addRandomBonuses();
  last.dangers = dangers_;
  last.id = crawlId_ = ++crawlsMade;
  if (!landCellsAlone_) last.id = 0;  // land off the map or sharing a cell: every crawl a whole one
  last.key = key;
}

bool StrategyMap::crawlChangedCells() {
  LastCrawl& last = lastCrawl();
  last.changed.reset(mapMinX, mapMinY, columns_, rows_);
  last.inputs.readChanges(last.changed);
  // The front beside an enemy province reads its capital's danger: a capital's that differs from
  // the last crawl's (or that only one of the two marked) changes it.
  std::vector<const City*> changedDanger;
  for (const auto& d : dangers_)
    if (std::find(last.dangers.begin(), last.dangers.end(), d) == last.dangers.end()) changedDanger.push_back(d.first);
  for (const auto& d : last.dangers)
    if (std::find(dangers_.begin(), dangers_.end(), d) == dangers_.end()) changedDanger.push_back(d.first);
  last.inputs.markDangerChanges(changedDanger, last.changed);
  if (last.changed.count() * 2 > cells_.size()) return false;  // a whole crawl is as quick
  crawlStructure(last.changed, last.inputs);
  if (!landCellsAlone_) return false;  // land came to share a cell: the whole crawl's way
  // The cells worked out keep their new worth; the others go back to the last crawl's (on the
  // cells worked out, put back only what a fresh cell holds already).
  for (const size_t i : last.changed.list()) last.worth[i] = cells_[i].sumPoints;
  for (size_t i = 0; i < cells_.size(); ++i) cells_[i].restore(last.worth[i]);
  return true;
}

void StrategyMap::forgetLastCrawl() { lastCrawl().id = 0; }

size_t StrategyMap::cellsWorkedOut() { return workedOut; }

void StrategyMap::checkEachCrawl(bool on) {
  checkingCrawls = on;
  crawlProblemText().clear();
}

std::string StrategyMap::crawlProblem() { return crawlProblemText(); }

namespace {
// The first field in which two crawls' cells differ ("" when none does).
std::string difference(const StrategyMapField& a, const StrategyMapField& b) {
#define ML_SAME(field) \
  if (!(a.field == b.field)) return #field
  ML_SAME(x);
  ML_SAME(y);
  ML_SAME(team);
  ML_SAME(fieldStrength);
  ML_SAME(unitStrength);
  ML_SAME(sumPoints);
  ML_SAME(sumPointsForUnit);
  ML_SAME(plantSurroundCounter);
  ML_SAME(dangerLevel);
  ML_SAME(wall2ndFrontMinStrength);
  ML_SAME(buildingType);
  ML_SAME(occupant);
  ML_SAME(city);
  ML_SAME(moveable);
  ML_SAME(buildable);
  ML_SAME(hasPlant);
  ML_SAME(isFront);
  ML_SAME(is2ndFront);
  ML_SAME(dangerDirection);
  ML_SAME(onlySkippable);
  ML_SAME(onlySkippableCalc);
  ML_SAME(distance);
  ML_SAME(skippableIterator);
  ML_SAME(distanceCalc);
  ML_SAME(skippableIteratorCalc);
  ML_SAME(prevPosition);
  ML_SAME(prevPositionCalc);
  ML_SAME(foundBySearch);
  ML_SAME(enemyReach);
  ML_SAME(hasLand);
  ML_SAME(occupantSet);
#undef ML_SAME
  return "";
}
}  // namespace

void StrategyMap::checkAgainstWholeCrawl() const {
  StrategyMap whole;
  whole.team = team;
  whole.setDifficulty(difficulty_);
  whole.mapMinX = mapMinX, whole.mapMaxX = mapMaxX, whole.mapMinY = mapMinY, whole.mapMaxY = mapMaxY;
  whole.columns_ = columns_, whole.rows_ = rows_;
  whole.cells_.resize(cells_.size());
  CrawlInputs inputs;
  inputs.read(mapMinX, mapMinY, columns_, rows_);
  whole.crawlStructure(EveryCell{}, inputs);
  for (size_t i = 0; i < cells_.size(); ++i)
    if (const std::string field = difference(cells_[i], whole.cells_[i]); !field.empty()) {
      crawlProblemText() = "the crawl for team " + std::to_string(team) + " differs from a whole crawl at " +
                           std::to_string(cells_[i].x) + "/" + std::to_string(cells_[i].y) + " in " + field;
      return;
    }
}

template <class Cells>
void StrategyMap::crawlStructure(const Cells& cells, const CrawlInputs& inputs) {
  // The steps that add to a cell's worth may go in any order (they only add); those that go
  // through every cell share their walks.
  crawlLand(cells);
  crawlOwnershipAndFront(cells, inputs);
  crawlPieces(cells, inputs);
  crawlSecondFrontAndWallsBehindIt(cells, inputs);
  crawlPlantsAndSecondFrontWorth(cells);
}

template <class Visit>
void StrategyMap::forEachCell(const EveryCell&, Visit visit) {
  size_t i = 0;
  for (int ax = 0; ax < columns_; ++ax)
    for (int ay = 0; ay < rows_; ++ay, ++i) visit(i, ax, ay);
}

template <class Visit>
void StrategyMap::forEachCell(const ChangedCells& cells, Visit visit) {
  const size_t rows = static_cast<size_t>(rows_);
  for (const size_t i : cells.list()) visit(i, static_cast<int>(i / rows), static_cast<int>(i % rows));
}

template <class Cells>
void StrategyMap::crawlLand(const Cells& cells) {
  // The floor's bounds are the map's, so its cells line up with the map's.
  const FloorCells& floor = FloorCells::of(*GameBoard::gameboard->tilemapFloor);
  forEachCell(cells, [&](size_t i, int ax, int ay) {
    StrategyMapField& f = cells_[i];
    f.reset(ax + mapMinX, ay + mapMinY);
    if (floor.land[i]) {
      f.sumPoints += ratingEmptyArea;
      f.moveable = true;
    }
    if (floor.buildable[i]) f.buildable = true;
  });
}

void StrategyMap::addRandomBonuses() {
  if (ratingRandomPercent <= 0) return;
  const FloorCells& floor = FloorCells::of(*GameBoard::gameboard->tilemapFloor);
  Random& random = Random::global();
  for (const size_t i : floor.landCells)
    if (random.range(0, 100) <= ratingRandomPercent) cells_[i].sumPoints += ratingRandom;
}

void StrategyMap::crawlDangerOfEnemyProvinces() {
  std::vector<std::pair<const City*, int>>& dangers = dangers_;
  dangers.clear();
  for (auto& ref : IngameObject::allPieces) {
    IngameObject* piece = ref.get();
    if (!piece || piece->team == team) continue;
    if (piece->isKind(kinds::Unit)) {
      if (City* capital = piece->city.get()) capital->dangerLevel = std::max(capital->dangerLevel, piece->strength);
    } else if (piece->isKind(kinds::City)) {
      if (City* capital = piece->gameObject().get<City>()) {
        const int m = capital->money + capital->income;
        capital->dangerLevel = std::max(capital->dangerLevel, m < 50 ? m / 10 : 4);
        dangers.emplace_back(capital, 0);
      }
    }
  }
  for (auto& [capital, danger] : dangers) danger = capital->dangerLevel;
}

template <class Cells>
void StrategyMap::crawlOwnershipAndFront(const Cells& cells, const CrawlInputs& inputs) {
  landCellsAlone_ = true;
  const size_t rows = static_cast<size_t>(rows_);
  for (const CrawlInputs::Land& land : inputs.land()) {
    if (land.cell == CrawlInputs::kOffMap) {
      landCellsAlone_ = false;
      continue;
    }
    const size_t i = land.cell;
    if (!cells.near(i)) continue;
    StrategyMapField& f = cells_[i];
    const bool own = cells.has(i);
    if (own) {
      if (f.hasLand) landCellsAlone_ = false;
      f.hasLand = true;
      f.team = land.team;
      if (!f.city.sharesLifeWith(land.city) && f.city != land.city) f.city = land.city;
    }
    if (land.team == team) {
      if (own) f.sumPoints -= ratingEmptyArea;  // own land is worth nothing by itself
      continue;
    }
    if (own) {
      f.sumPoints += ratingEnemyArea - ratingEmptyArea;
      if (land.team == 1) f.sumPoints += ratingAddHumanArea;
    }
    const City* capital = land.capital;
    const int danger = capital ? capital->dangerLevel : 0;
    // The neighbours at x - 1, x + 1, y - 1, y + 1: the enemy is on their right, left, top, bottom.
    auto front = [&](size_t n, StrategyMapField::direction sideOfEnemy) {
      if (!cells.has(n)) return;
      StrategyMapField& c = cells_[n];
      c.isFront = true;
      if (capital) {
        c.dangerLevel = danger;
        c.dangerDirection = sideOfEnemy;
      }
    };
    const int ax = land.x - mapMinX, ay = land.y - mapMinY;
    if (ax > 0) front(i - rows, StrategyMapField::direction::right);
    if (ax + 1 < columns_) front(i + rows, StrategyMapField::direction::left);
    if (ay > 0) front(i - 1, StrategyMapField::direction::up);
    if (ay + 1 < rows_) front(i + 1, StrategyMapField::direction::down);
  }
}

template <class Cells>
void StrategyMap::crawlPieces(const Cells& cells, const CrawlInputs& inputs) {
  for (const CrawlInputs::Piece& piece : inputs.pieces()) {
    const size_t i = piece.cell;
    if (i == CrawlInputs::kOffMap || !cells.near(i)) continue;
    const int ax = piece.at.x - mapMinX, ay = piece.at.y - mapMinY;
    const Kind kind = piece.kind;
    // On its neighbours: a bush counts the bushes around, a protecting piece defends its land.
    if (kind == kinds::Plant || piece.protects)
      forNeighbours(ax, ay, [&](int, StrategyMapField& n) {
        if (!cells.has(static_cast<size_t>(&n - cells_.data()))) return;
        if (kind == kinds::Plant) ++n.plantSurroundCounter;
        if (piece.protects && n.team == piece.team) n.fieldStrength = std::max(n.fieldStrength, piece.strength);
      });
    if (!cells.has(i)) continue;
    StrategyMapField& f = cells_[i];
    if (!f.occupant.sharesLifeWith(piece.piece)) f.occupant = piece.piece;
    f.occupantSet = true;
    if (kind == kinds::Plant) {
      f.hasPlant = true;
    } else if (kind == kinds::Building) {
      if (piece.building >= 0) {
        const auto type = static_cast<BuildingType>(piece.building);
        f.buildingType = type;
        if (piece.team != team) {
          if (type == BuildingType::Wall1)
            f.sumPoints += ratingWall1;
          else if (type == BuildingType::Wall2)
            f.sumPoints += ratingWall2;
          else if (type == BuildingType::Farm)
            f.sumPoints += ratingFarm;
        }
      }
    } else if (kind == kinds::Unit) {
      f.unitStrength = piece.strength;
      if (piece.team != team) {
        f.sumPoints += piece.strength * ratingUnit;
      } else {
        if (logListening())
          logLine("Unit found at " + std::to_string(ax) + "/" + std::to_string(ay) + ":" +
                  std::to_string(piece.strength) + ", " + piece.piece->gameObject().name());
        f.sumPoints += ratingUnplannedMerge;
      }
    } else if (kind == kinds::City && piece.team != team) {
      f.sumPoints += ratingCity;
    }
    setStrength(ax, ay, piece.strength);
  }
}

template <class Cells>
void StrategyMap::crawlPlantsAndSecondFrontWorth(const Cells& cells) {
  const int plantRating[5] = {ratingBushSingle, ratingBushSurround1, ratingBushSurround2, ratingBushSurround3,
                              ratingBushSurround4};
  forEachCell(cells, [&](size_t i, int, int) {
    StrategyMapField& f = cells_[i];
    f.leaveUnsetReferences();
    if (f.team == team && f.is2ndFront && !f.isFront) f.sumPoints += rating2ndFront;
    if (!f.hasPlant) return;
    f.sumPoints += plantRating[std::clamp(f.plantSurroundCounter, 0, 4)];
    if (f.team == 0) f.sumPoints -= ratingEmptyArea;  // the plant's rating replaces the land's
  });
}

template <class Cells>
void StrategyMap::crawlSecondFrontAndWallsBehindIt(const Cells& cells, const CrawlInputs& inputs) {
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
  const int rows = rows_;
  // The second front: the cells beside an own front cell.
  auto secondFront = [&](int ax, int ay, StrategyMapField& f) {
    if (!f.isFront || f.team != team) return;
    StrategyMapField* c = &f;
    if (ax > 0) (c - rows)->is2ndFront = true;
    if (ax + 1 < columns_) (c + rows)->is2ndFront = true;
    if (ay > 0) (c - 1)->is2ndFront = true;
    if (ay + 1 < rows) (c + 1)->is2ndFront = true;
  };
  if constexpr (std::is_same_v<Cells, EveryCell>) {
    if (landCellsAlone_) {
      // Every land cell stands alone on a cell of the map, and the weakest wall does not depend on
      // the order in which the land is gone through: the map's cells say it all.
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
  }
  if (landCellsAlone_) {
    // The same marks for some cells: each looks at the cells around it. A cell is on the second
    // front beside an own front cell; it keeps the weakest wall behind it (on the far side from a
    // land cell beside it).
    forEachCell(cells, [&](size_t i, int ax, int ay) {
      StrategyMapField& n = cells_[i];
      StrategyMapField* c = &n;
      const bool left = ax > 0, right = ax + 1 < columns_, down = ay > 0, up = ay + 1 < rows;
      auto ownFront = [&](const StrategyMapField& a) { return a.isFront && a.team == team; };
      if ((left && ownFront(*(c - rows))) || (right && ownFront(*(c + rows))) || (down && ownFront(*(c - 1))) ||
          (up && ownFront(*(c + 1))))
        n.is2ndFront = true;
      if (left && right) {
        if ((c + rows)->hasLand) behind((c + rows)->team, n, *(c - rows));
        if ((c - rows)->hasLand) behind((c - rows)->team, n, *(c + rows));
      }
      if (down && up) {
        if ((c + 1)->hasLand) behind((c + 1)->team, n, *(c - 1));
        if ((c - 1)->hasLand) behind((c - 1)->team, n, *(c + 1));
      }
    });
    return;
  }
  // Land that shares a cell or lies off the map: the land list in its order (a whole crawl only).
  for (int ax = 0; ax < columns_; ++ax)
    for (int ay = 0; ay < rows; ++ay) secondFront(ax, ay, at(ax, ay));
  const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
  for (const CrawlInputs::Land& land : inputs.land()) {
    const int ax = land.x - mapMinX, ay = land.y - mapMinY;
    for (int i = 0; i < 4; ++i) {
      const int bx = ax + 2 * dx[i], by = ay + 2 * dy[i];
      if (!insideArray(bx, by) || !insideArray(ax + dx[i], ay + dy[i])) continue;
      behind(land.team, at(ax + dx[i], ay + dy[i]), at(bx, by));
    }
  }
}

// --- coordinates and lookups ---------------------------------------------------------------

void StrategyMap::setStrength(int ax, int ay, int strength) {
  StrategyMapField& f = at(ax, ay);
  f.fieldStrength = std::max(f.fieldStrength, strength);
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
  // (Unrolled: most of the time goes to passing over the cells that need nothing.)
#pragma GCC unroll 8
  for (StrategyMapField& f : map->cells_) {
    if (f.foundBySearch <= since) continue;
    f.distance = f.distanceCalc;
    f.onlySkippable = f.onlySkippableCalc;
    f.skippableIterator = f.skippableIteratorCalc;
    f.prevPosition = f.prevPositionCalc;
  }
}

}  // namespace ml
