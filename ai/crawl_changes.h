#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kind.h"
#include "engine/ref.h"
#include "engine/vec.h"
#include "rules/area.h"

namespace ml {

class Building;
class City;
class IngameObject;

// The cells of a strategy map that a crawl works out again, column by column like the map's
// cells, and the cells at or beside them (whose neighbours' sources the crawl must look at).
class ChangedCells {
 public:
  // None changed, on a map of the given first cell and size.
  void reset(int minX, int minY, int columns, int rows);
  // The cells within `reach` steps (up, down and sideways) of (x, y) change.
  void markAround(int x, int y, int reach);
  bool has(size_t i) const { return has_[i] != 0; }
  bool near(size_t i) const { return near_[i] != 0; }
  size_t count() const { return list_.size(); }
  // The changed cells' places, in the order marked.
  const std::vector<size_t>& list() const { return list_; }

 private:
  int minX_ = 0, minY_ = 0, columns_ = 0, rows_ = 0;
  std::vector<char> has_, near_;
  std::vector<size_t> list_;
  // For the reaches up to kReaches - 1 and a cell away from the map's edges: the cells to mark.
  struct Step {
    std::ptrdiff_t offset;  // from the changed cell, in the map's cells
    bool within;            // within the reach (the others are near only)
  };
  static constexpr int kReaches = 3;
  std::array<std::vector<Step>, kReaches> steps_;
};

// Every cell of a map: what a whole crawl works out.
struct EveryCell {
  bool has(size_t) const { return true; }
  bool near(size_t) const { return true; }
};

// What a crawl reads from the board, read once into lists that the crawl's steps go through: every
// land cell and every piece, in the registries' order, with what the crawl takes from each. Held
// against the board before the next crawl for the same team, the lists tell which cells of the map
// may come out differently. (The danger of the enemy capitals, which the crawl marks itself, is
// compared apart.)
class CrawlInputs {
 public:
  static constexpr size_t kOffMap = static_cast<size_t>(-1);
  struct Land {
    const Area* area = nullptr;
    int x = 0, y = 0, team = 0;
    size_t cell = kOffMap;  // its place on the map
    Ref<City> city;
    const City* capital = nullptr;  // as it was read (a capital gone since reads as none)
  };
  struct Piece {
    Ref<IngameObject> piece;
    Cell at;
    size_t cell = kOffMap;
    Kind kind;
    int team = 0, strength = 0;
    int building = -1;  // the building's type, -1 for none
    bool protects = false;
    const Building* buildingPart = nullptr;  // (its part, looked up once: a part stays with its object)
  };

  // Reads the whole board for a map of the given first cell and size (what stayed since a reading
  // for the same map is only compared).
  void read(int minX, int minY, int columns, int rows);
  // Reads what changed since the last reading (on a map of the same place and size), and marks
  // the cells whose crawl may come out differently. What a land cell says reaches two cells away
  // (its neighbours' front, and the second front beside them), what a piece says one (its
  // neighbours' defence and bushes).
  void readChanges(ChangedCells& changed);
  // Marks the front beside the land of the given capitals, whose danger has changed.
  void markDangerChanges(const std::vector<const City*>& capitals, ChangedCells& changed) const;

  const std::vector<Land>& land() const { return land_; }
  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  size_t cellAt(int x, int y) const;
  Land seen(const Area& land) const;
  Piece seen(const Ref<IngameObject>& ref) const;
  // Whether an entry still says what its land cell or piece says now.
  static bool same(const Land& entry, const Area& land);
  static bool same(const Piece& entry, const IngameObject& piece);
  // Brings the lists up to date, handing each entry that differs to the hook of its list, as it
  // was and as it is.
  template <class LandChanged, class PieceChanged>
  void update(LandChanged landChanged, PieceChanged pieceChanged);
  // Brings the land list up to date from the changes the land tells (false when it cannot tell
  // them all, or they are many).
  template <class LandChanged>
  bool applyLandChanges(LandChanged landChanged);

  int minX_ = 0, minY_ = 0, columns_ = 0, rows_ = 0;
  bool read_ = false;  // whether the lists hold a reading
  std::vector<Land> land_, tailLand_;
  uint64_t landChanges_ = 0;  // where the land's changes stood as read
  std::vector<Piece> pieces_, tailPieces_;
};

}  // namespace ml
