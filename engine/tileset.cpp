#include "engine/tileset.h"

#include <algorithm>

#include "formats/content_file.h"

namespace ml {

bool TileInfo::param(std::string_view p) const { return std::find(params.begin(), params.end(), p) != params.end(); }

namespace {
// Puts `item` into the slot of its id (replacing what had that id), or adds a slot for it.
template <class Item>
void addById(std::vector<Item>& items, std::vector<int>& slotById, Item item) {
  if (item.id < 0) return;  // ids are never negative: such an item could not be asked for
  const size_t id = static_cast<size_t>(item.id);
  if (id >= slotById.size()) slotById.resize(id + 1, -1);
  if (slotById[id] >= 0) {
    items[static_cast<size_t>(slotById[id])] = std::move(item);
    return;
  }
  slotById[id] = static_cast<int>(items.size());
  items.push_back(std::move(item));
}
template <class Item>
const Item* findById(const std::vector<Item>& items, const std::vector<int>& slotById, int id) {
  if (id < 0 || static_cast<size_t>(id) >= slotById.size()) return nullptr;
  const int slot = slotById[static_cast<size_t>(id)];
  return slot < 0 ? nullptr : &items[static_cast<size_t>(slot)];
}
template <class Item>
const Item* findByName(const std::vector<Item>& items, std::string_view name) {
  for (const Item& item : items)
    if (item.name == name) return &item;
  return nullptr;
}
}  // namespace

void Tileset::addTile(TileInfo tile) { addById(tiles_, tileSlotById_, std::move(tile)); }
void Tileset::addBrush(BrushInfo brush) { addById(brushes_, brushSlotById_, std::move(brush)); }

const TileInfo* Tileset::tile(int id) const { return findById(tiles_, tileSlotById_, id); }
const BrushInfo* Tileset::brush(int id) const { return findById(brushes_, brushSlotById_, id); }
const TileInfo* Tileset::tileByName(std::string_view name) const { return findByName(tiles_, name); }
const BrushInfo* Tileset::brushByName(std::string_view name) const { return findByName(brushes_, name); }

int Tileset::tileForBrush(int brushId, int x, int y) const {
  const BrushInfo* b = brush(brushId);
  if (!b || b->tiles.empty()) return -1;
  if (b->tiles.size() == 1) return b->tiles[0];
  const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
  return b->tiles[h % b->tiles.size()];
}

namespace {
Color parseColor(const ContentFile& file, const ContentRecord& r, const std::string& s) {
  if (s.size() != 7 || s[0] != '#') file.fail(r, "a colour must be written #rrggbb, not \"" + s + "\"");
  auto hex = [&](size_t i) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char c = s[k];
      v *= 16;
      if (c >= '0' && c <= '9')
        v += c - '0';
      else if (c >= 'a' && c <= 'f')
        v += c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        v += c - 'A' + 10;
      else
        file.fail(r, "a colour must be written #rrggbb, not \"" + s + "\"");
    }
    return v;
  };
  return Color::rgb(hex(1), hex(3), hex(5));
}
}  // namespace

Tileset Tileset::fromContent(const ContentFile& file) {
  Tileset set;
  for (const ContentRecord& r : file.records()) {
    if (r.type == "tile") {
      TileInfo t;
      t.id = file.integer(r, "id");
      if (t.id < 0 || t.id > 0xFFFF) file.fail(r, "a tile id must lie in 0 to 65535");
      if (set.tile(t.id)) file.fail(r, "the tile id " + std::to_string(t.id) + " is used twice");
      t.name = file.text(r, "name");
      const std::string collision = file.text(r, "collision", "none");
      if (collision == "full")
        t.collision = TileCollision::Full;
      else if (collision != "none")
        file.fail(r, "collision must be none or full, not \"" + collision + "\"");
      if (auto p = r.get("params")) {
        std::string_view rest = *p;
        while (!rest.empty()) {
          auto comma = rest.find(',');
          t.params.emplace_back(rest.substr(0, comma));
          if (comma == std::string_view::npos) break;
          rest.remove_prefix(comma + 1);
        }
      }
      t.carries = file.text(r, "carries", "");
      t.look = file.text(r, "look", t.name);
      if (auto c = r.get("color")) t.color = parseColor(file, r, *c);
      set.addTile(std::move(t));
    } else if (r.type == "brush") {
      BrushInfo b;
      b.id = file.integer(r, "id");
      if (b.id < 0 || b.id >= 0xFFF) file.fail(r, "a brush id must lie in 0 to 4094");
      if (set.brush(b.id)) file.fail(r, "the brush id " + std::to_string(b.id) + " is used twice");
      b.name = file.text(r, "name");
      b.tiles = file.integers(r, "tiles");
      if (b.tiles.empty()) file.fail(r, "a brush needs at least one tile");
      for (int t : b.tiles)
        if (!set.tile(t))
          file.fail(r, "the brush uses the tile " + std::to_string(t) + ", which is not defined above it");
      set.addBrush(std::move(b));
    } else {
      file.fail(r, "unknown record \"" + r.type + "\" (expected tile or brush)");
    }
  }
  return set;
}

Tileset Tileset::load(const std::string& path) { return fromContent(ContentFile::load(path)); }

}  // namespace ml
