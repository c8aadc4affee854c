#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "rules/building_type.h"

namespace ml {

class City;
class IngameObject;

// One cell of the computer opponent's strategy map: what the crawling team thinks of it (its
// worth, its defence, its owner and piece, the front line) and the results of reach searches.
class StrategyMapField {
 public:
  // On which side of a front cell the enemy cell lies.
  enum class direction : uint8_t { left = 0, right = 1, up = 2, down = 3 };

  // (The members go by size, so that the cells of a map lie close together.)
  int x = 0, y = 0;
  int team = 0;
  int fieldStrength = 0;
  int unitStrength = 0;
  int sumPoints = 0;
  int sumPointsForUnit = 0;
  int plantSurroundCounter = 0;
  int dangerLevel = 0;
  int wall2ndFrontMinStrength = -1;
  std::optional<BuildingType> buildingType;
  Ref<IngameObject> occupant;
  Ref<City> city;
  bool moveable = false;
  bool buildable = false;
  bool hasPlant = false;
  bool isFront = false;
  bool is2ndFront = false;
  direction dangerDirection = direction::left;
  // The fixed copy of one knight's search, and the working values of the search in progress
  // (...Calc).
  bool onlySkippable = false;
  bool onlySkippableCalc = false;
  int distance = 0;
  int skippableIterator = 0;
  int distanceCalc = 0;
  int skippableIteratorCalc = 0;
  StrategyMapField* prevPosition = nullptr;
  StrategyMapField* prevPositionCalc = nullptr;

  StrategyMapField() = default;
  StrategyMapField(int worldX, int worldY) : x(worldX), y(worldY) {}
  // Makes the cell anew at (worldX, worldY), as a new one would start, but for its occupant and
  // capital: the crawl sets them again or lets them go (leaveUnsetReferences), so that a
  // reference that stays the same is not let go and taken again.
  void reset(int worldX, int worldY) {
    x = worldX, y = worldY;
    team = fieldStrength = unitStrength = 0;
    moveable = buildable = false;
    plantSurroundCounter = 0;
    hasPlant = isFront = is2ndFront = false;
    dangerLevel = 0;
    wall2ndFrontMinStrength = -1;
    buildingType.reset();
    dangerDirection = direction::left;
    hasLand = occupantSet = false;
    restore(0);
  }
  // Back to what the crawl made of the cell, of `worth` then: what the searches and ratings wrote
  // after the crawl is undone.
  void restore(int worth) {
    sumPoints = worth;
    sumPointsForUnit = 0;
    enemyReach = 0;
    distance = distanceCalc = skippableIterator = skippableIteratorCalc = 0;
    onlySkippable = onlySkippableCalc = false;
    prevPosition = prevPositionCalc = nullptr;
    foundBySearch = 0;
  }
  void leaveUnsetReferences() {
    if (!hasLand) city.reset();
    if (!occupantSet) occupant.reset();
  }

  // Whether a knight of `knightTeam` and `knightStrength` may end its move here.
  bool isMoveable(int knightTeam, int knightStrength) const {
    return isMoveableWithin(knightTeam, knightStrength, mergeLimit());
  }
  // The same, with the highest level a merge may make given (what mergeLimit() says now), for
  // searches that ask it of many cells.
  bool isMoveableWithin(int knightTeam, int knightStrength, int mergeLimit) const {
    if (!moveable) return false;
    if (knightStrength == 4) knightStrength = 5;  // the strongest knight beats a defence of 4
    if (team == 0) return fieldStrength < knightStrength;
    if (team == knightTeam) {
      // A knight can share its cell with the gravestone of the knight it beat, which is then the
      // cell's last piece: the knight is judged first, so that a merge keeps its limit.
      if (unitStrength > 0) return knightStrength + unitStrength <= mergeLimit;
      return !occupant || holdsPlant();
    }
    return fieldStrength < knightStrength;
  }
  // The highest level two own knights may make by merging: while a computer plays, its limit;
  // otherwise 4.
  static int mergeLimit();
  // Whether a wooden wall or a farm may be placed here; a stone wall also on an own wooden wall.
  bool isBuildable(int knightTeam) const;
  bool isBuildableWall2(int knightTeam) const;

  void setDistance(int distanceNew, StrategyMapField* prevPositionNew, bool onlySkippableNew) {
    distanceCalc = distanceNew;
    prevPositionCalc = prevPositionNew;
    onlySkippableCalc = onlySkippableNew;
    skippableIteratorCalc = onlySkippableNew && prevPositionNew ? prevPositionNew->skippableIteratorCalc + 1 : 0;
  }

  bool isInList(const std::vector<StrategyMapField*>& list) const;
  static bool isInListByPosition(const std::vector<StrategyMapField*>& list, int x, int y);

  // Sort orders: true when `a` goes before `b`.
  static bool sortByPoints(const StrategyMapField* a, const StrategyMapField* b);
  static bool sortByUnitPoints(const StrategyMapField* a, const StrategyMapField* b) {
    if (a->sumPointsForUnit != b->sumPointsForUnit) return a->sumPointsForUnit > b->sumPointsForUnit;
    return a->distance < b->distance;
  }
  static bool sortByMergeStrengthMax(const StrategyMapField* a, const StrategyMapField* b);
  static bool sortByDistanceCalcMin(const StrategyMapField* a, const StrategyMapField* b);

  // The reach search marks the cells it has found with its own number instead of scanning its
  // found list (the same answer as isInList, in constant time).
  uint32_t foundBySearch = 0;
  // The Expert's mark: the strongest enemy knight that can reach the cell tomorrow (0: none).
  int enemyReach = 0;
  // A land cell of the registry stands here, a piece was found here (the crawl's own marks).
  bool hasLand = false;
  bool occupantSet = false;

 private:
  bool holdsPlant() const;
};

// The one sort the computer opponent uses for cell lists (the platform's unstable sort).
void sortFields(std::vector<StrategyMapField*>& list, bool (*order)(const StrategyMapField*, const StrategyMapField*));

}  // namespace ml
