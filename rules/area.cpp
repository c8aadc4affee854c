#include "rules/area.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "rules/board_kinds.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_board.h"
#include "rules/match_end.h"
#include "rules/unit.h"

namespace ml {

namespace {
const SceneStateReset resetLand{&Area::resetRegistry};
}  // namespace

void Area::resetRegistry() {
  landList_.clear();
  byCell_.clear();
  areaAmountByTeam.fill(0);
  landByTeam_.fill(0);
  changedCells_.clear();
  changedLand_.clear();
  repartitionAll_ = true;
  forgetChanges();
  keptLand_.clear();
}

void Area::noteChange(Change::Kind kind, const Area* land, const City* capital) {
  // Past a bound a reader that far behind reads the whole land again.
  constexpr size_t kMaxKept = 1024;
  if (changes_.size() >= kMaxKept) forgetChanges();
  changes_.push_back({kind, land, capital});
  ++changesMade_;
  ++revision_;
}

void Area::forgetChanges() {
  changes_.clear();
  ++changesMade_;  // a gap: every reader reads the land again
  ++revision_;
}

std::optional<std::span<const Area::Change>> Area::changesSince(uint64_t made) {
  const uint64_t first = changesMade_ - changes_.size();
  if (made < first || made > changesMade_) return std::nullopt;
  return std::span<const Change>(changes_).subspan(static_cast<size_t>(made - first));
}

void Area::noteCapitalGone(const City* capital) { noteChange(Change::Kind::CapitalGone, nullptr, capital); }

namespace {
// Past a bound (many changes between two re-partitions) all the land is walked instead.
void note(std::vector<Cell>& cells, int x, int y, bool& all) {
  constexpr size_t kMaxNotes = 4096;
  if (cells.size() < kMaxNotes)
    cells.push_back({x, y});
  else
    all = true;
}
}  // namespace

void Area::noteChangeAt(int x, int y) { note(changedCells_, x, y, repartitionAll_); }

void Area::setCity(City* capital) {
  if (city.refersTo(capital)) return;  // (a capital gone already reads as none)
  city = capital;
  if (repartitioning_ && walkedInCrawl_ == crawls_)
    ++revision_;  // the re-partition notes the capital the cell ends with
  else
    noteChange(Change::Kind::CapitalSet, this);
}

void Area::countLand(int change) {
  if (team >= 1 && team <= 8) landByTeam_[static_cast<size_t>(team - 1)] += change;
}

void Area::wake() {
  const Cell cell = cellOf(gameObject().position());
  cellX_ = cell.x;
  cellY_ = cell.y;
}

std::vector<Area*> Area::getAreasByCity(const City* city) {
  std::vector<Area*> out;
  forEachOfCity(city, [&](Area* a) { out.push_back(a); });
  return out;
}

const std::vector<Area*>* Area::keptLandOf(const City* city) {
  if (city && city->gameObject().destroyed()) return nullptr;
  if (keptLand_.size() >= 64 && !keptLand_.contains(city))  // capitals gone, mostly
    std::erase_if(keptLand_, [](const auto& entry) { return entry.second.revision != revision_; });
  KeptLand& kept = keptLand_[city];
  if (kept.revision != revision_) {
    kept.revision = revision_;
    kept.cells.clear();
    for (Area* a : landList_)
      if (a->city.refersTo(city)) kept.cells.push_back(a);
  }
  return &kept.cells;
}

bool Area::hasMoreAreasThan(const City* city, size_t count) {
  size_t found = 0;
  for (const Area* a : landList_)
    if (a->city.refersTo(city) && ++found > count) return true;
  return false;
}

Area* Area::create(int x, int y, int team, City* city) {
  GameBoard* board = GameBoard::gameboard.get();
  const GameBoard::TeamObject* teamObject = board ? board->teamObject(team) : nullptr;
  if (!teamObject || !teamObject->area) return nullptr;
  if (Area* old = getAreaWithPosition(x, y)) old->destroyArea();
  Engine& engine = Engine::current();
  GameObject* parent = engine.findByKind("AreaParent");
  const float z = parent ? parent->position().z : 0;
  GameObject& made = engine.instantiate(*teamObject->area, {static_cast<float>(x), static_cast<float>(y), z}, parent);
  Area* area = made.get<Area>();
  if (board->tilemapArea) board->tilemapArea->setTile(x, y, -1, teamObject->areaBrush);
  if (city) {
    area->setCity(city);
    city->addIncome(1);
    if (!board->computer) {
      City::showIncomeInfo(x, y, 1, "income");
      board->playSound(board->audioNewArea);
    }
  }
  landList_.push_back(area);
  noteChange(Change::Kind::Came, area);
  area->countLand(1);
  byCell_.set(x, y, area);
  note(changedLand_, x, y, repartitionAll_);
  if (board->tilemapArea) board->tilemapArea->refresh();
  if (!board->configureGame) {
    area->checkMerge();
    calculateSuperiority();
    setHighlightArea(city);
  }
  return area;
}

void Area::removeFromRegistry() {
  // Searched from the end: a board taken down goes newest first.
  if (auto it = std::find(landList_.rbegin(), landList_.rend(), this); it != landList_.rend()) {
    landList_.erase(std::next(it).base());
    noteChange(Change::Kind::Went, this);
    countLand(-1);
  }
  if (byCell_.get(cellX_, cellY_) == this) byCell_.set(cellX_, cellY_, nullptr);
  note(changedLand_, cellX_, cellY_, repartitionAll_);
}

void Area::destroyArea() {
  GameBoard* board = GameBoard::gameboard.get();
  if (board && board->configureGame) removedWhileConfiguring_ = true;
  gameObject().engine().destroyAtEndOfFrame(gameObject());
  removeFromRegistry();
  if (board && board->tilemapArea) board->tilemapArea->erase(cellX_, cellY_);
  if (!LevelBoard::isTeamComputer(team) && city) City::showIncomeInfo(cellX_, cellY_, -1, "income");
}

// Removal handling, when the cell's object goes at the end of the frame in which it was removed.
void Area::destroyed() {
  removeFromRegistry();
  Engine& engine = gameObject().engine();
  GameBoard* board = GameBoard::gameboard.get();
  if (quitting || removedWhileConfiguring_ || engine.quitting() || engine.unloadingScene() || !board ||
      board->gameOver || board->configureGame)
    return;
  if (board->tilemapArea) {
    if (!getAreaWithPosition(cellX_, cellY_)) board->tilemapArea->erase(cellX_, cellY_);
    board->tilemapArea->refresh();
  }
  City* capital = city.get();
  if (!capital) return;
  capital->addIncome(-1);
  if (checkIfProvinceSeparated(capital)) board->crawlArea = true;
  if (!hasMoreAreasThan(capital, 1)) {
    Unit::killAllUnitsInCity(capital);
    capital->destroyCity();
  }
  MatchEnd::check(*board);
}

void Area::destroyAllAreas() {
  const std::vector<Ref<Area>> copy(landList_.begin(), landList_.end());
  for (const Ref<Area>& ref : copy)
    if (Area* a = ref.get()) a->destroyArea();
  landList_.clear();
  forgetChanges();
  landByTeam_.fill(0);
  byCell_.clear();
  repartitionAll_ = true;
  if (GameBoard* board = GameBoard::gameboard.get(); board && board->tilemapArea) board->tilemapArea->refresh();
}

void Area::resetStates() {
  for (Area* a : landList_) a->checkState = 0;
}

void Area::checkMerge() {
  GameBoard* board = GameBoard::gameboard.get();
  City* mine = city.get();
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  bool joined = false;
  for (int i = 0; i < 4; ++i) {
    Area* m = getAreaWithPosition(cellX_ + dx[i], cellY_ + dy[i]);
    if (!m || m->team != team || m->city.get() == mine) continue;
    joined = true;
    if (City* other = m->city.get()) {
      if (mine) {
        mine->addMoney(other->money);
        mine->refreshButton();
      }
      other->destroyCity();
    } else if (!board->computer) {
      City::showIncomeInfo(m->cellX_, m->cellY_, 1, "income");
      board->playSound(board->audioNewArea);
    }
  }
  if (joined) board->crawlArea = true;
}

bool Area::checkIfProvinceSeparated(const City* c) {
  // Only cells of the province are walked: only theirs need a fresh mark.
  static std::vector<Area*> province;
  province.clear();
  for (Area* a : landList_)
    if (a != this && a->city.refersTo(c)) {
      a->checkState = 0;
      province.push_back(a);
    }
  checkState = 1;
  const GameBoard* board = GameBoard::gameboard.get();
  int components = 0;
  for (Area* a : province) {
    if (a->checkState != 0) continue;
    ++components;
    if (neighbourCapitalCount(a->cellX_, a->cellY_, c) == 1 && board && board->computer)
      City::showIncomeInfo(a->cellX_, a->cellY_, -1, "income");
  }
  return components > 0;
}

// The walks keep their cells to visit on a stack of their own: a province may have tens of
// thousands of cells, more than the call stack holds. A cell is tested when it is taken from
// the stack and its neighbours go on in reverse, so the cells are met in the order of a
// depth-first walk through (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1).
int Area::neighbourCapitalCount(int x, int y, const City* c) {
  int count = 0;
  // As in getAreasByNeighbour: only cells of the province not yet met go on, kept for the
  // memory, and the cells are met in the same order.
  static std::vector<Area*> todo;
  todo.clear();
  auto visit = [&](int cx, int cy) {
    Area* a = getAreaWithPosition(cx, cy);
    if (a && a->checkState == 0 && a->city.refersTo(c)) todo.push_back(a);
  };
  visit(x, y);
  while (!todo.empty()) {
    Area* a = todo.back();
    todo.pop_back();
    if (a->checkState != 0) continue;
    a->checkState = 1;
    ++count;
    visit(a->cellX_, a->cellY_ - 1);
    visit(a->cellX_, a->cellY_ + 1);
    visit(a->cellX_ - 1, a->cellY_);
    visit(a->cellX_ + 1, a->cellY_);
  }
  return count;
}

void Area::getAreasByNeighbour(int x, int y, std::vector<Area*>& out) {
  out.clear();
  // Kept for its memory: every re-partition walks each province. A cell goes on only while it
  // is land of the team not yet met, which stays so or is met later: the walk meets the cells
  // in the same order as one that tested every neighbour when it is taken.
  static std::vector<Area*> todo;
  todo.clear();
  auto visit = [&](int cx, int cy) {
    Area* a = getAreaWithPosition(cx, cy);
    if (a && !a->isCrawled && a->team == team) todo.push_back(a);
  };
  visit(x, y);
  while (!todo.empty()) {
    Area* a = todo.back();
    todo.pop_back();
    if (a->isCrawled) continue;
    a->isCrawled = true;
    out.push_back(a);
    visit(a->cellX_, a->cellY_ - 1);
    visit(a->cellX_, a->cellY_ + 1);
    visit(a->cellX_ - 1, a->cellY_);
    visit(a->cellX_ + 1, a->cellY_);
  }
}

namespace {
// The capital on a cell of a province: a registered capital piece standing exactly on the cell
// (as getIngameObjectsByPositionAndTag finds it), read from a list the caller already has.
City* capitalStandingOn(const std::vector<GameObject*>& standing, int x, int y) {
  for (GameObject* o : standing) {
    if (o->kind() != kinds::City) continue;
    const IngameObject* piece = o->get<IngameObject>();
    if (!piece || !piece->registered()) continue;
    const Vec3 p = o->position();
    if (p.x == static_cast<float>(x) && p.y == static_cast<float>(y)) return o->get<City>();
  }
  return nullptr;
}

IngameObject* firstPieceIn(const std::vector<GameObject*>& standing) {
  for (GameObject* o : standing)
    if (auto* piece = o->get<IngameObject>()) return piece;
  return nullptr;
}
}  // namespace

City* Area::findCityByList(const std::vector<Area*>& list) {
  const PhysicsIndex& physics = Engine::current().physics();
  City* found = nullptr;
  for (Area* a : list) {
    City* c = capitalStandingOn(physics.standingOn(a->cellX_, a->cellY_), a->cellX_, a->cellY_);
    if (!c) continue;
    // A capital belongs to a province of its own team only: one standing on another team's
    // land has lost its province and goes, as does a second capital in one province (the
    // money of either is lost).
    if (!found && c->team == a->team)
      found = c;
    else if (c != found)
      c->destroyCity();
  }
  if (found || list.empty()) return found;
  return City::setCityRandomInProvince(list, list.front()->team);
}

namespace {
// The capital of the province `land` when walking it would keep it and remove nothing (one
// capital, of the province's team, and no other), with what stands first on each cell.
City* soleCapital(const std::vector<Area*>& land, std::vector<IngameObject*>& firstPieces) {
  const PhysicsIndex& physics = Engine::current().physics();
  firstPieces.clear();
  City* found = nullptr;
  for (const Area* a : land) {
    const std::vector<GameObject*>& standing = physics.standingOn(a->cellX(), a->cellY());
    firstPieces.push_back(firstPieceIn(standing));
    City* c = capitalStandingOn(standing, a->cellX(), a->cellY());
    if (!c) continue;
    if (found || c->team != a->team) return nullptr;
    found = c;
  }
  return found;
}

bool holdsPieceOfTeam(const Area& a) {
  for (GameObject* o : Engine::current().physics().standingOn(a.cellX(), a.cellY()))
    if (const IngameObject* piece = o->get<IngameObject>(); piece && piece->team != 0) return true;
  return false;
}
}  // namespace

void Area::settleProvince(const std::vector<Area*>& land, City* capital,
                          const std::vector<IngameObject*>& firstPieces) {
  capital->income = static_cast<int>(land.size());
  capital->refreshButton();
  for (size_t i = 0; i < land.size(); ++i) {
    land[i]->setCity(capital);
    land[i]->settled_ = true;
    land[i]->firstPieceIncome_ = 0;
    if (IngameObject* piece = firstPieces[i]) {
      piece->city = capital;
      piece->incomeAdded = true;
      capital->income += piece->income;
      land[i]->firstPieceIncome_ = piece->income;
      capital->refreshButton();
    }
  }
  capital->settledIncome = capital->income;
}

// Only the pieces on the cell changed: its province keeps its land, and its capital stays the
// one capital on it (none other stands on the cell).
bool Area::canBeUpdatedAlone() const {
  const City* capital = city.get();
  if (!capital) return false;
  const City* standing = capitalStandingOn(Engine::current().physics().standingOn(cellX_, cellY_), cellX_, cellY_);
  const bool capitalsCell = capital->cellX() == cellX_ && capital->cellY() == cellY_;
  return standing == (capitalsCell ? capital : nullptr);
}

// A new cell of the province of its capital: beside the province as the last re-partition
// settled it, beside no land of its team that belongs elsewhere, and with no capital on it.
bool Area::canJoinAlone() const {
  const City* capital = city.get();
  if (!capital || settled_) return false;
  if (capitalStandingOn(Engine::current().physics().standingOn(cellX_, cellY_), cellX_, cellY_)) return false;
  bool besideSettled = false;
  for (const Cell side : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
    const Area* n = getAreaWithPosition(cellX_ + side.x, cellY_ + side.y);
    if (!n || n->team != team) continue;
    if (n->city.get() != capital) return false;
    besideSettled = besideSettled || n->settled_;
  }
  return besideSettled;
}

// What walking the whole province would set for this cell and its capital's income.
void Area::updateAlone() {
  City* capital = city.get();
  IngameObject* piece = firstPieceIn(Engine::current().physics().standingOn(cellX_, cellY_));
  const int income = piece ? piece->income : 0;
  capital->settledIncome += income - firstPieceIncome_;
  firstPieceIncome_ = income;
  if (piece) {
    piece->city = capital;
    piece->incomeAdded = true;
  }
  capital->income = capital->settledIncome;
  capital->refreshButton();
}

void Area::markProvinceAt(int x, int y, uint32_t crawl, std::vector<Area*>& out) {
  Area* start = getAreaWithPosition(x, y);
  if (!start || start->walkedInCrawl_ == crawl) return;
  start->walkedInCrawl_ = crawl;
  out.push_back(start);
  for (size_t i = out.size() - 1; i < out.size(); ++i) {
    const Area* a = out[i];
    for (const Cell side : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      Area* n = getAreaWithPosition(a->cellX_ + side.x, a->cellY_ + side.y);
      if (n && n->team == a->team && n->walkedInCrawl_ != crawl) {
        n->walkedInCrawl_ = crawl;
        out.push_back(n);
      }
    }
  }
}

void Area::crawlAreas() {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  if (board->tilemapObjects) board->tilemapObjects->refresh();

  // A province is as the last walk left it unless land was taken or lost at or beside one of
  // its cells, or on one of them a piece was placed, removed or moved, or its capital's income
  // changed: walking it again would find the same capital, draw nothing and set the same values.
  const uint32_t crawl = ++crawls_;
  static std::vector<Cell> changes, landChanges;
  changes.clear();
  changes.swap(changedCells_);
  landChanges.clear();
  landChanges.swap(changedLand_);
  const bool allNoted = Engine::current().physics().takeStandingChanges(changes);
  const bool all = repartitionAll_ || !allNoted || board->configureGame;
  repartitionAll_ = false;
  static std::vector<Area*> touched;        // the provinces walked again, one after another
  static std::vector<size_t> provinceEnds;  // where each of them ends in `touched`
  static std::vector<Area*> updated;        // cells of provinces not walked again, updated alone
  static std::vector<Area*> joined;         // and cells added to them alone
  touched.clear();
  provinceEnds.clear();
  updated.clear();
  joined.clear();
  auto markAt = [&](int x, int y) {
    const size_t before = touched.size();
    markProvinceAt(x, y, crawl, touched);
    if (touched.size() > before) provinceEnds.push_back(touched.size());
  };
  if (all) {
    for (const Area* a : landList_) markAt(a->cellX_, a->cellY_);
  } else {
    for (const Cell c : landChanges) {
      // A cell taken by a province that it joins to nothing else is added to it alone; the land
      // around it of other teams may have been cut.
      Area* a = getAreaWithPosition(c.x, c.y);
      const bool joins = a && a->walkedInCrawl_ != crawl && (a->updatedInCrawl_ == crawl || a->canJoinAlone());
      if (joins && a->updatedInCrawl_ != crawl) {
        a->updatedInCrawl_ = crawl;
        a->settled_ = true;
        joined.push_back(a);
      }
      for (const Cell side : {Cell{0, 0}, Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
        const Area* n = getAreaWithPosition(c.x + side.x, c.y + side.y);
        if (!joins || (n && n->team != a->team)) markAt(c.x + side.x, c.y + side.y);
      }
    }
    for (const Cell c : changes)
      if (Area* a = getAreaWithPosition(c.x, c.y); a && a->walkedInCrawl_ != crawl && a->updatedInCrawl_ != crawl) {
        if (a->canBeUpdatedAlone()) {
          a->updatedInCrawl_ = crawl;
          updated.push_back(a);
        } else {
          markAt(c.x, c.y);
        }
      }
  }
  // The cells walked again tell the capital they end with, once the provinces are settled.
  static std::vector<std::pair<Area*, Ref<City>>> capitalsBefore;
  capitalsBefore.clear();
  repartitioning_ = true;
  for (Area* a : touched) {
    a->isCrawled = true;
    capitalsBefore.emplace_back(a, a->city);
    a->setCity(nullptr);
    a->settled_ = false;
  }
  // A piece keeps its capital only where it stands on land neither walked nor updated again
  // (what is not in the cell index is never found on a cell).
  for (auto& ref : IngameObject::allPieces)
    if (IngameObject* piece = ref.get()) {
      const GameObject& object = piece->gameObject();
      const Cell cell = object.standingCell();
      const Area* land = object.inPhysics() ? getAreaWithPosition(cell.x, cell.y) : nullptr;
      if (!land || land->walkedInCrawl_ == crawl || land->updatedInCrawl_ == crawl) piece->city = nullptr;
    }
  for (Area* a : joined)
    if (a->walkedInCrawl_ != crawl) {
      a->city->settledIncome += 1;
      a->firstPieceIncome_ = 0;
      a->updateAlone();
    }
  for (Area* a : updated)
    if (a->walkedInCrawl_ != crawl) a->updateAlone();

  // A province that keeps its one capital and loses nothing comes out the same whatever the
  // order of its cells and of such provinces. The others (a capital to remove or to place, a
  // lone cell's pieces to remove) are walked as they come in the land list, each from its first
  // cell there, for the same removals and draws in the same order.
  static std::vector<Area*> land;
  static std::vector<IngameObject*> firstPieces;
  bool anyUnsettled = false;
  for (size_t p = 0, begin = 0; p < provinceEnds.size(); begin = provinceEnds[p++]) {
    land.assign(touched.begin() + static_cast<std::ptrdiff_t>(begin),
                touched.begin() + static_cast<std::ptrdiff_t>(provinceEnds[p]));
    if (land.size() >= 2) {
      if (City* capital = soleCapital(land, firstPieces)) {
        settleProvince(land, capital, firstPieces);
        continue;
      }
    } else if (!holdsPieceOfTeam(*land.front())) {
      continue;  // a lone cell with nothing to remove
    }
    anyUnsettled = true;
    for (Area* a : land) a->isCrawled = false;
  }
  if (anyUnsettled)
    for (const Ref<Area>& ref : std::vector<Ref<Area>>(landList_.begin(), landList_.end())) {
      Area* s = ref.get();
      if (!s || s->walkedInCrawl_ != crawl || s->isCrawled) continue;
      s->getAreasByNeighbour(s->cellX_, s->cellY_, land);
      City* capital = land.size() >= 2 ? findCityByList(land) : nullptr;
      if (capital) {
        firstPieces.clear();
        for (const Area* a : land) firstPieces.push_back(IngameObject::getIngameObjectAtPosition(a->cellX_, a->cellY_));
        settleProvince(land, capital, firstPieces);
      } else {
        // A lone cell, or land that cannot carry a capital: the pieces of a team go, plants stay.
        for (Area* a : land)
          for (IngameObject* piece : IngameObject::getIngameObjectsAtPosition(a->cellX_, a->cellY_))
            if (piece->team != 0) piece->killIngameObject(true);
      }
    }
  repartitioning_ = false;
  for (auto& [a, before] : capitalsBefore)
    if (byCell_.get(a->cellX_, a->cellY_) == a && a->city.get() != before.get())
      noteChange(Change::Kind::CapitalSet, a);
  capitalsBefore.clear();
  if (board->tilemapObjects) board->tilemapObjects->refresh();
  board->crawlArea = false;
  if (!board->configureGame) {
    setHighlightArea(board->currentCity.get());
    MatchEnd::check(*board);
  }
  if (ButtonControl* controls = ButtonControl::buttonControl.get())
    controls->refreshButtonState(board->currentCity.get());
}

void Area::calculateSuperiority() {
  areaAmountByTeam = landByTeam_;
  if (ButtonControl* controls = ButtonControl::buttonControl.get()) controls->setSuperiority();
}

void Area::setHighlightArea(const City* c) {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->computer) return;
  GameObject* layerObject = Engine::current().findByName("AreaHighlight");
  TilemapLayer* highlight = layerObject ? layerObject->get<TilemapLayer>() : nullptr;
  if (!highlight) return;
  if (board->tilemapFloor) {
    const auto b = board->tilemapFloor->bounds();
    for (int x = b.minX; x <= b.maxX; ++x)
      for (int y = b.minY; y <= b.maxY; ++y) highlight->erase(x, y);
  }
  // With no province selected nothing is outlined (the cells without a province are no
  // province to show).
  if (c && !board->teamObjects.empty())
    for (const Area* a : landList_)
      if (a->city.get() == c) highlight->setTile(a->cellX_, a->cellY_, -1, board->teamObjects[0].areaBrush);
  highlight->refresh();
}

void Area::unsetHighlightArea() {
  GameObject* layerObject = Engine::current().findByName("AreaHighlight");
  if (TilemapLayer* highlight = layerObject ? layerObject->get<TilemapLayer>() : nullptr) {
    highlight->clear();
    highlight->refresh();
  }
}

}  // namespace ml
