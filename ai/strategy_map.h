#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/strategy_map_field.h"

namespace ml {

class ChangedCells;
class CrawlInputs;
struct EveryCell;

// The computer opponent's picture of the board for the team whose day it is: one
// StrategyMapField per cell of the floor, rated by a table that follows the difficulty level.
// Built afresh by a crawl whenever the computer has changed the board; the newest map is the
// current one, held until a newer one is made or the scene ends. A knight's rating of its
// targets (KnightTargetRating) and the debugging view (StrategyMapView) are classes of their own.
class StrategyMap {
 public:
  int team = 0;
  // The mark of the newest reach search on this map's cells (each search marks what it found).
  uint32_t lastSearchMark = 0;
  int mapMinX = 0, mapMaxX = -1, mapMinY = 0, mapMaxY = -1;

  // The rating table (defaults; setDifficulty changes them for levels 1 to 3 and the Expert).
  int ratingEmptyArea = 10;
  int ratingEnemyArea = 15;
  int ratingAddHumanArea = 2;
  float ratingDistanceCostPercent = 1.0f;
  int ratingBushSingle = 20;
  int ratingBushSurround1 = 19;
  int ratingBushSurround2 = 18;
  int ratingBushSurround3 = 17;
  int ratingBushSurround4 = 16;
  int ratingWall1 = 10;
  int ratingWall2 = 15;
  int ratingFarm = 40;
  int ratingCity = 20;
  int rating2ndFront = 2;
  int ratingUnit = 20;
  int ratingRandom = 2;
  int ratingRandomPercent = 0;
  int ratingUnplannedMerge = -10;
  float ratingPlannedMergePercent = 1.0f;
  int ratingMergeWithMovedUnit = -3;

  StrategyMap(const StrategyMap&) = delete;
  StrategyMap& operator=(const StrategyMap&) = delete;

  // A new current map for the team now playing (the rating table of the difficulty level, then
  // a crawl); an older map keeps living while anyone holds it.
  static std::shared_ptr<StrategyMap> create(int difficultyLevel);
  // The current map (none before the first crawl of a scene).
  static StrategyMap* current();
  // The current map, held for a purchase run that must judge every cell on one map.
  static std::shared_ptr<StrategyMap> holdCurrent();

  // What a crawl for the team now playing leaves besides its map: the random draws of its cells'
  // bonuses and the danger it marks on the enemies' capitals. For a crawl whose map nobody
  // would read; the current map stays as it was.
  static void passOver(int difficultyLevel);

  void setDifficulty(int difficultyLevel);
  // Works the map out for the team now playing. A crawl for the team of the last one, on the
  // cells that crawl left, works out again only the cells that the board's changes since then
  // can reach; the others come out as they were, and every cell draws its bonus afresh.
  void crawlMap();
  // The next crawl works out every cell (for a bench of whole crawls).
  static void forgetLastCrawl();
  // How many cells the newest crawl worked out (all of them, or the changed ones).
  static size_t cellsWorkedOut();
  // Whether every crawl that works out only some cells is checked against a crawl of all of them
  // (for `sim --check`), and the first difference found ("" while none).
  static void checkEachCrawl(bool on);
  static std::string crawlProblem();

  // Every cell, column by column (x grows), each column from its lowest row up.
  std::vector<StrategyMapField>& cells() { return cells_; }
  const std::vector<StrategyMapField>& cells() const { return cells_; }

  // --- coordinates (of the current map) ---
  bool isWorldPositionInWorld(int x, int y) const {
    return mapMinX <= x && x <= mapMaxX && mapMinY <= y && y <= mapMaxY && !cells_.empty();
  }
  // The caller guarantees that (x, y) lies inside the grid.
  StrategyMapField* getFieldByWorldPos(int x, int y) { return &at(x - mapMinX, y - mapMinY); }
  const StrategyMapField* getFieldByWorldPos(int x, int y) const { return &at(x - mapMinX, y - mapMinY); }
  void setStrength(int ax, int ay, int strength);

  // --- cell tests on the current map ---
  static bool isSkippable(int x, int y, int team, int strength);

  // --- distances and lists ---
  static void writeFixDistanceToAllFields();

 private:
  StrategyMap() = default;
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool insideArray(int ax, int ay) const { return ax >= 0 && ay >= 0 && ax < columns_ && ay < rows_; }
  StrategyMapField& at(int ax, int ay) { return cells_[static_cast<size_t>(ax * rows_ + ay)]; }
  const StrategyMapField& at(int ax, int ay) const { return cells_[static_cast<size_t>(ax * rows_ + ay)]; }
  // The neighbours inside the grid of an array position, in the order x - 1, x + 1, y - 1, y + 1.
  template <class Visit>
  void forNeighbours(int ax, int ay, Visit visit) {
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int i = 0; i < 4; ++i)
      if (insideArray(ax + dx[i], ay + dy[i])) visit(i, at(ax + dx[i], ay + dy[i]));
  }
  // The crawl's steps, for the cells that `cells` has (EveryCell or ChangedCells), from what
  // `inputs` read of the board: all but the random bonuses, which every crawl draws for every cell.
  template <class Cells>
  void crawlStructure(const Cells& cells, const CrawlInputs& inputs);
  template <class Cells>
  void crawlLand(const Cells& cells);
  void crawlDangerOfEnemyProvinces();
  template <class Cells>
  void crawlOwnershipAndFront(const Cells& cells, const CrawlInputs& inputs);
  template <class Cells>
  void crawlPieces(const Cells& cells, const CrawlInputs& inputs);
  template <class Cells>
  void crawlSecondFrontAndWallsBehindIt(const Cells& cells, const CrawlInputs& inputs);
  template <class Cells>
  void crawlPlantsAndSecondFrontWorth(const Cells& cells);
  void addRandomBonuses();
  // Visits (place, column, row) of each cell that `cells` has.
  template <class Visit>
  void forEachCell(const EveryCell& cells, Visit visit);
  template <class Visit>
  void forEachCell(const ChangedCells& cells, Visit visit);
  // Whether only the changed cells need working out, from what the last crawl left.
  bool crawlChangedCells();
  void checkAgainstWholeCrawl() const;

  std::vector<StrategyMapField> cells_;  // [column * rows + row]
  int columns_ = 0, rows_ = 0;
  // The newest search whose distances have been made the fixed ones.
  uint32_t fixedAtSearchMark_ = 0;
  // Every land cell of the registry lies on a cell of the map, one to a cell.
  bool landCellsAlone_ = true;
  int difficulty_ = 0;
  // The enemy capitals and their danger as this map's crawl marked it.
  std::vector<std::pair<const City*, int>> dangers_;
  // The crawl whose results the cells hold (0: none); they move on to the next map.
  uint64_t crawlId_ = 0;
};

}  // namespace ml
