#include "ai/crawl_changes.h"

#include <algorithm>
#include <cstdlib>

#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/ingame_object.h"

namespace ml {

void ChangedCells::reset(int minX, int minY, int columns, int rows) {
  const bool sameMap = columns == columns_ && rows == rows_;
  minX_ = minX, minY_ = minY, columns_ = columns, rows_ = rows;
  const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  has_.assign(cells, 0);
  near_.assign(cells, 0);
  list_.clear();
  if (sameMap) return;
  // The cells within each reach, in the order of the walk below, as steps in the map's cells.
  for (int reach = 0; reach < kReaches; ++reach) {
    std::vector<Step>& steps = steps_[static_cast<size_t>(reach)];
    steps.clear();
    for (int dx = -reach - 1; dx <= reach + 1; ++dx)
      for (int dy = -(reach + 1 - std::abs(dx)); dy <= reach + 1 - std::abs(dx); ++dy)
        steps.push_back({static_cast<std::ptrdiff_t>(dx) * rows + dy, std::abs(dx) + std::abs(dy) <= reach});
  }
}

void ChangedCells::markAround(int x, int y, int reach) {
  const int cx = x - minX_, cy = y - minY_;
  const int far = reach + 1;  // the cells beside a changed one are near it: one step further
  if (reach < kReaches && cx >= far && cy >= far && cx + far < columns_ && cy + far < rows_) {
    const std::ptrdiff_t centre = static_cast<std::ptrdiff_t>(cx) * rows_ + cy;
    for (const Step& step : steps_[static_cast<size_t>(reach)]) {
      const size_t i = static_cast<size_t>(centre + step.offset);
      near_[i] = 1;
      if (!step.within || has_[i]) continue;
      has_[i] = 1;
      list_.push_back(i);
    }
    return;
  }
  for (int ax = std::max(0, cx - far); ax <= std::min(columns_ - 1, cx + far); ++ax) {
    const int left = far - std::abs(ax - cx);
    for (int ay = std::max(0, cy - left); ay <= std::min(rows_ - 1, cy + left); ++ay) {
      const size_t i = static_cast<size_t>(ax * rows_ + ay);
      near_[i] = 1;
      if (std::abs(ax - cx) + std::abs(ay - cy) > reach || has_[i]) continue;
      has_[i] = 1;
      list_.push_back(i);
    }
  }
}

namespace {
constexpr int kLandReach = 2, kPieceReach = 1, kDangerReach = 1;
// How far ahead the last list is searched for an entry read now before it counts as new: the land
// and the pieces lose entries anywhere and gain them at their end, so a short look finds what
// stayed.
constexpr size_t kLookAhead = 8;

// Reads `now` (whose sources `isEntry` tells apart) against the entries read last, in order: an
// entry found again is compared, one not found again is gone, one not read last is new. Every
// difference is handed to `changed`, where the entry was and where it is; `last` ends up as read
// now. While the two lists go in step they are compared in place.
template <class Entry, class Source, class IsEntry, class Same, class Make, class Changed>
void readAgainst(std::vector<Entry>& last, std::vector<Entry>& tail, const std::vector<Source>& now, IsEntry isEntry,
                 Same same, Make make, Changed changed) {
  auto compare = [&](Entry& entry, const Source& source) {
    if (same(entry, *source)) return;
    changed(entry);
    entry = make(source);
    changed(entry);
  };
  size_t j = 0;
  for (; j < now.size() && j < last.size() && now[j] && isEntry(last[j], now[j]); ++j) compare(last[j], now[j]);
  if (j == now.size() && j == last.size()) return;
  // From the first difference on, the entries found again close up in place; those read anew
  // (which come at the end of the registries) and any found after them follow in `tail`.
  size_t write = j, old = j;
  tail.clear();
  for (; j < now.size(); ++j) {
    const Source& source = now[j];
    if (!source) continue;
    size_t found = old;
    while (found < last.size() && found < old + kLookAhead && !isEntry(last[found], source)) ++found;
    if (found < last.size() && isEntry(last[found], source)) {
      for (; old < found; ++old) changed(last[old]);  // gone
      Entry& entry = last[old++];
      compare(entry, source);
      if (!tail.empty())
        tail.push_back(std::move(entry));
      else if (&last[write++] != &entry)
        last[write - 1] = std::move(entry);
    } else {
      tail.push_back(make(source));  // new
      changed(tail.back());
    }
  }
  for (; old < last.size(); ++old) changed(last[old]);  // gone
  last.resize(write);
  for (Entry& entry : tail) last.push_back(std::move(entry));
}
}  // namespace

size_t CrawlInputs::cellAt(int x, int y) const {
  const int ax = x - minX_, ay = y - minY_;
  if (ax < 0 || ay < 0 || ax >= columns_ || ay >= rows_) return kOffMap;
  return static_cast<size_t>(ax * rows_ + ay);
}

CrawlInputs::Land CrawlInputs::seen(const Area& land) const {
  return {&land, land.cellX(), land.cellY(), land.team, cellAt(land.cellX(), land.cellY()), land.city, land.city.get()};
}

CrawlInputs::Piece CrawlInputs::seen(const Ref<IngameObject>& ref) const {
  const IngameObject& piece = *ref;
  const GameObject& object = piece.gameObject();
  const Cell at = object.standingCell();
  Piece entry{ref, at, cellAt(at.x, at.y), object.kind(), piece.team, piece.strength, -1, piece.protectNeighbourField};
  if (entry.kind == kinds::Building)
    if (const Building* building = object.get<Building>()) {
      entry.building = static_cast<int>(building->type);
      entry.buildingPart = building;
    }
  return entry;
}

inline bool CrawlInputs::same(const Land& entry, const Area& land) {
  if (entry.x != land.cellX() || entry.y != land.cellY() || entry.team != land.team) return false;
  // The crawl reads the capital itself: one that has gone since reads as none, and one made since
  // where the last stood has a life of its own.
  const City* capital = land.city.get();
  return capital == entry.capital && (!capital || entry.city.sharesLifeWith(land.city));
}

inline bool CrawlInputs::same(const Piece& entry, const IngameObject& piece) {
  // (A piece found again is the same object: its kind stays.)
  const GameObject& object = piece.gameObject();
  if (!(entry.at == object.standingCell()) || entry.team != piece.team || entry.strength != piece.strength ||
      entry.protects != piece.protectNeighbourField)
    return false;
  if (!(entry.kind == kinds::Building)) return true;
  const Building* building = entry.buildingPart ? entry.buildingPart : object.get<Building>();
  return entry.building == (building ? static_cast<int>(building->type) : -1);
}

template <class LandChanged>
bool CrawlInputs::applyLandChanges(LandChanged landChanged) {
  constexpr size_t kMostChanges = 64;  // past them the walk of the list is as quick
  const auto kept = Area::changesSince(landChanges_);
  if (!kept || kept->size() > kMostChanges) return false;
  const std::span<const Area::Change> changes = *kept;
  // A cell that goes later in the changes may be gone already: what it said before is not read.
  auto goesLater = [&](size_t i) {
    for (size_t j = i + 1; j < changes.size(); ++j)
      if (changes[j].kind == Area::Change::Kind::Went && changes[j].land == changes[i].land) return true;
    return false;
  };
  auto entryOf = [&](const Area* land) {
    return std::find_if(land_.rbegin(), land_.rend(), [&](const Land& e) { return e.area == land; });
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    const Area::Change& change = changes[i];
    switch (change.kind) {
      case Area::Change::Kind::Came:
        if (goesLater(i)) break;
        land_.push_back(seen(*change.land));  // the land list grows at its end
        landChanged(land_.back());
        break;
      case Area::Change::Kind::Went:
        if (auto it = entryOf(change.land); it != land_.rend()) {
          landChanged(*it);
          land_.erase(std::next(it).base());
        }
        break;
      case Area::Change::Kind::CapitalSet:
        if (goesLater(i)) break;
        if (auto it = entryOf(change.land); it != land_.rend() && !same(*it, *change.land)) {
          landChanged(*it);
          *it = seen(*change.land);
          landChanged(*it);
        }
        break;
      case Area::Change::Kind::CapitalGone:
        for (Land& entry : land_)
          if (entry.capital && entry.capital == change.capital) {
            entry.capital = nullptr;  // as its cell reads it now
            landChanged(entry);
          }
        break;
    }
  }
  return true;
}

template <class LandChanged, class PieceChanged>
void CrawlInputs::update(LandChanged landChanged, PieceChanged pieceChanged) {
  // The land tells what changed in its list and its capitals; the list is walked against the land
  // when it cannot tell it all.
  if (!applyLandChanges(landChanged))
    readAgainst(
        land_, tailLand_, Area::land(), [](const Land& e, const Area* land) { return e.area == land; },
        [](const Land& e, const Area& land) { return same(e, land); }, [&](const Area* land) { return seen(*land); },
        landChanged);
  landChanges_ = Area::changesMade();
  // (A piece gone reads as none, so that another one made where it was counts as new.)
  readAgainst(
      pieces_, tailPieces_, IngameObject::allPieces,
      [](const Piece& e, const Ref<IngameObject>& piece) { return e.piece.sharesLifeWith(piece); },
      [](const Piece& e, const IngameObject& piece) { return same(e, piece); },
      [&](const Ref<IngameObject>& piece) { return seen(piece); }, pieceChanged);
}

void CrawlInputs::read(int minX, int minY, int columns, int rows) {
  // The lists of a reading for a map of the same place and size are brought up to date: what
  // stayed is only compared.
  if (read_ && minX == minX_ && minY == minY_ && columns == columns_ && rows == rows_) {
    update([](const Land&) {}, [](const Piece&) {});
    return;
  }
  minX_ = minX, minY_ = minY, columns_ = columns, rows_ = rows;
  land_.clear();
  for (const Area* land : Area::land()) land_.push_back(seen(*land));
  landChanges_ = Area::changesMade();
  pieces_.clear();
  for (const auto& ref : IngameObject::allPieces)
    if (ref) pieces_.push_back(seen(ref));
  read_ = true;
}

void CrawlInputs::readChanges(ChangedCells& changed) {
  update([&](const Land& e) { changed.markAround(e.x, e.y, kLandReach); },
         [&](const Piece& e) { changed.markAround(e.at.x, e.at.y, kPieceReach); });
}

void CrawlInputs::markDangerChanges(const std::vector<const City*>& capitals, ChangedCells& changed) const {
  if (capitals.empty()) return;
  for (const Land& entry : land_)
    if (std::find(capitals.begin(), capitals.end(), entry.capital) != capitals.end())
      changed.markAround(entry.x, entry.y, kDangerReach);
}

}  // namespace ml
