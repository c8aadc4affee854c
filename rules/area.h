#pragma once

#include <array>
#include <vector>

#include "engine/cell_table.h"
#include "engine/part.h"
#include "engine/ref.h"

namespace ml {

class City;
class IngameObject;

// One owned cell of the board. The 4-connected land cells of one team form a province; a
// province of two or more cells has exactly one capital.
class Area : public PartOf<Area> {
 public:
  int team = 0;  // preset on the team's land cell template
  int checkState = 0;
  Ref<City> city;
  bool quitting = false;
  bool isCrawled = false;

  // Every land cell in creation order; all searches scan it in this order.
  static inline std::vector<Ref<Area>> allAreas;
  static inline std::array<int, 8> areaAmountByTeam{};

  // Creates the land cell of `team` at (x, y) for the province of `city` (none allowed).
  static Area* create(int x, int y, int team, City* city);
  static Area* getAreaWithPosition(int x, int y) { return byCell_.get(x, y); }
  static std::vector<Area*> getAreasByCity(const City* city);
  // Whether more than `count` cells belong to the province of `city` (counted only that far).
  static bool hasMoreAreasThan(const City* city, size_t count);
  void destroyArea();
  static void destroyAllAreas();
  static void resetStates();
  void checkMerge();
  bool checkIfProvinceSeparated(const City* city);
  static int neighbourCapitalCount(int x, int y, const City* city);
  // The cells of the province at (x, y), in the order of its walk, into `out`.
  void getAreasByNeighbour(int x, int y, std::vector<Area*>& out);
  // The capital of the province `list`, in the order of its walk; with `firstPieces`, also what
  // stands first on each of its cells, left empty when pieces were removed or placed meanwhile.
  static City* findCityByList(const std::vector<Area*>& list, std::vector<IngameObject*>* firstPieces = nullptr);
  static void crawlAreas();
  static void calculateSuperiority();
  static void setHighlightArea(const City* city);
  static void unsetHighlightArea();

  int cellX() const { return cellX_; }
  int cellY() const { return cellY_; }

  // Empties the registry: a new scene (or test) starts without land.
  static void resetRegistry();

  void wake() override;
  void destroyed() override;
  void applicationQuit() override { quitting = true; }

 private:
  void removeFromRegistry();
  int cellX_ = 0, cellY_ = 0;
  bool removedWhileConfiguring_ = false;   // removal handling does nothing for it
  static inline CellTable<Area*> byCell_;  // the registry indexed by cell
};

}  // namespace ml
