#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/vec.h"

namespace ml {

class ContentFile;

enum class TileCollision { None, Full };

// One tile: its id, collision, named boolean parameters, the template of the object it carries
// (created on the cell when the tile is set) and how it looks.
struct TileInfo {
  int id = -1;
  std::string name;
  TileCollision collision = TileCollision::None;
  std::vector<std::string> params;  // the parameters that are true
  std::string carries;              // template name, or empty
  std::string look;                 // picture name for the renderer
  Color color;

  bool param(std::string_view p) const;
};

// A brush draws one of its tiles; with several, the cell chooses one (a fixed choice per cell).
struct BrushInfo {
  int id = -1;
  std::string name;
  std::vector<int> tiles;
};

class Tileset {
 public:
  void addTile(TileInfo tile);
  void addBrush(BrushInfo brush);
  const TileInfo* tile(int id) const;
  const BrushInfo* brush(int id) const;
  const TileInfo* tileByName(std::string_view name) const;
  const BrushInfo* brushByName(std::string_view name) const;
  // The tile a brush draws at a cell; -1 for an unknown brush.
  int tileForBrush(int brushId, int x, int y) const;

  // Reads "tile" and "brush" records (see assets/tileset.txt); throws ContentError.
  static Tileset fromContent(const ContentFile& file);
  static Tileset load(const std::string& path);

 private:
  // Tiles and brushes in the order added; every cell query of a board asks for a tile by id, so
  // the ids index their slots directly.
  std::vector<TileInfo> tiles_;
  std::vector<BrushInfo> brushes_;
  std::vector<int> tileSlotById_, brushSlotById_;  // -1: no such id
};

}  // namespace ml
