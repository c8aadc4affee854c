#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/cell_table.h"
#include "engine/part.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace ml {

class City;
class IngameObject;

// One owned cell of the board. The 4-connected land cells of one team form a province; a
// province of two or more cells has exactly one capital.
class Area : public PartOf<Area> {
 public:
  int team = 0;  // preset on the team's land cell template
  int checkState = 0;
  Ref<City> city;  // the province's capital: set through setCity, so that the land's revision counts it
  bool quitting = false;
  bool isCrawled = false;

  // Every land cell in creation order; all searches scan it in this order. A land cell leaves
  // the list when it goes, before its object does.
  static const std::vector<Area*>& land() { return landList_; }
  // Counts the changes of the land list and of its cells' capitals (one set, or one gone): the same
  // count means that every land cell says what it said.
  static uint64_t revision() { return revision_; }
  void setCity(City* capital);
  static void noteCapitalGone(const City* capital);

  // What changed in the land, in order, for a reader that keeps a copy of the land list: a cell
  // come or gone, a cell's capital changed (a re-partition tells only the capital each cell ends
  // with), a capital gone (the cells that named it read none now).
  struct Change {
    enum class Kind : uint8_t { Came, Went, CapitalSet, CapitalGone };
    Kind kind;
    const Area* land;     // (not for CapitalGone: the cell may be gone since)
    const City* capital;  // (CapitalGone only)
  };
  // Where the changes stand now: a reader keeps it with its copy.
  static uint64_t changesMade() { return changesMade_; }
  // The changes made since `made`, oldest first (valid until the next change); none when they are
  // not all kept (after many changes, or a new board).
  static std::optional<std::span<const Change>> changesSince(uint64_t made);
  static inline std::array<int, 8> areaAmountByTeam{};

  // Creates the land cell of `team` at (x, y) for the province of `city` (none allowed).
  static Area* create(int x, int y, int team, City* city);
  static Area* getAreaWithPosition(int x, int y) { return byCell_.get(x, y); }
  static std::vector<Area*> getAreasByCity(const City* city);
  // Calls `visit` with each cell of the province of `city`, in the order of getAreasByCity.
  // The list is kept until the land's revision moves on: `visit` must not change the land.
  template <class Visit>
  static void forEachOfCity(const City* city, Visit&& visit) {
    // One loop, so that `visit` is written out once, in it.
    const std::vector<Area*>* kept = keptLandOf(city);
    for (Area* a : kept ? *kept : landList_)
      if (kept || a->city.refersTo(city)) visit(a);
  }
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
  static City* findCityByList(const std::vector<Area*>& list);
  // Re-partitions the land into provinces. Only the provinces at or beside a change since the
  // last one are walked again: the others would come out as they are, with nothing removed,
  // placed or drawn.
  static void crawlAreas();
  // A change at the cell that the next re-partition looks at: a piece placed, removed or
  // registered anew, or a capital's income changed.
  static void noteChangeAt(int x, int y);
  // The next re-partition walks all the land (after a change the notes do not see).
  static void repartitionAllNext() { repartitionAll_ = true; }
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
  void countLand(int change);  // as it joins or leaves the land list
  // Adds the province at (x, y) to `out` unless this crawl has it already.
  static void markProvinceAt(int x, int y, uint32_t crawl, std::vector<Area*>& out);
  static void settleProvince(const std::vector<Area*>& land, City* capital,
                             const std::vector<IngameObject*>& firstPieces);
  bool canBeUpdatedAlone() const;
  bool canJoinAlone() const;
  void updateAlone();
  int cellX_ = 0, cellY_ = 0;
  bool removedWhileConfiguring_ = false;   // removal handling does nothing for it
  static inline CellTable<Area*> byCell_;  // the registry indexed by cell
  static inline std::vector<Area*> landList_;
  static inline std::array<int, 8> landByTeam_{};  // the land list's cells per team, kept as it changes
  uint32_t walkedInCrawl_ = 0;                     // the last re-partition that walked its province
  uint32_t updatedInCrawl_ = 0;                    // the last one that updated this cell alone
  int firstPieceIncome_ = 0;                       // the income of what stood first on it then
  bool settled_ = false;                           // in its capital's province as a re-partition left it
  static inline uint32_t crawls_ = 0;
  // Noted since the last re-partition: cells where pieces changed, and where land did.
  static inline std::vector<Cell> changedCells_;
  static inline std::vector<Cell> changedLand_;
  static inline bool repartitionAll_ = true;
  static inline uint64_t revision_ = 0;
  // The changes kept for readers: changes_ holds the last ones, up to changesMade_. Each change,
  // and each gap, counts a revision too.
  static void noteChange(Change::Kind kind, const Area* land, const City* capital = nullptr);
  static void forgetChanges();
  static inline std::vector<Change> changes_;
  static inline uint64_t changesMade_ = 0;
  static inline bool repartitioning_ = false;  // the re-partition tells its cells' capitals at its end
  // The cells of a capital's province as the land of one revision has them; none for a capital
  // that is going (its land reads it until its object is gone, without a revision to say so).
  static const std::vector<Area*>* keptLandOf(const City* city);
  struct KeptLand {
    uint64_t revision = ~uint64_t{0};  // none yet
    std::vector<Area*> cells;
  };
  static inline std::unordered_map<const City*, KeptLand> keptLand_;  // its nodes stay where they are
};

}  // namespace ml
