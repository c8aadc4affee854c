/*
 * Turns the running board into a flat list of underscore-separated text records and back again.
 * ofCurrentBoard() reads the registries of land and pieces into a LevelData, and toRecord() and
 * fromRecord() carry its members to and from the stored object. On the way back, problem() checks
 * the records against the floor of the running level before load() tears the board down and
 * replays them in order. A battle also stores its floor and players, which layBattleFloor() must
 * put down first, because problem() measures cells against that floor. Writers and readers share
 * nothing but the field order and the spelling of names, so a change to one side needs the same
 * change on the other.
 */
#include "rules/level_data.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "formats/content_file.h"
#include "formats/nrbf/nrbf_error.h"
#include "formats/nrbf/nrbf_value.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/data_manager.h"
#include "rules/field.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_board.h"
#include "rules/plant.h"
#include "rules/record_members.h"
#include "rules/save_file.h"
#include "rules/tutorial.h"
#include "rules/unit.h"

namespace ml {

namespace {
// A snapshot is taken at every day start, so a record is put together in a buffer of its own
// and made a text once.
class RecordWriter {
 public:
  // An empty kind writes nothing and leaves the buffer at its start, so the next field gets no
  // separator: RecordWriter("").number(3).number(4) gives "3_4", the form of the floor records.
  explicit RecordWriter(std::string_view kind) { text(kind); }
  RecordWriter& number(int v) {
    separate();
    end_ = std::to_chars(end_, buf_ + sizeof buf_, v).ptr;
    return *this;
  }
  RecordWriter& text(std::string_view v) {
    separate();
    // Text longer than the room left in the buffer is cut off rather than written past its end.
    const size_t n = std::min(v.size(), static_cast<size_t>(buf_ + sizeof buf_ - end_));
    end_ = std::copy_n(v.data(), n, end_);
    return *this;
  }
  // Coordinates as the game writes real numbers: whole numbers plainly ("3", "-2").
  RecordWriter& coordinate(float v) {
    // A knight halfway between two cells keeps its fraction: 3.0 is written as "3", but 3.5 as
    // "3.5".
    if (v == static_cast<float>(static_cast<int>(v))) return number(static_cast<int>(v));
    char real[32];
    std::snprintf(real, sizeof real, "%g", static_cast<double>(v));
    return text(real);
  }
  // "kind_x_y" of a piece or land cell, for its fields to follow.
  RecordWriter& at(const GameObject& o) { return coordinate(o.position().x).coordinate(o.position().y); }
  // The buffer is not null-terminated, so the length comes from end_.
  std::string str() const { return std::string(buf_, static_cast<size_t>(end_ - buf_)); }

 private:
  void separate() {
    if (end_ != buf_ && end_ < buf_ + sizeof buf_) *end_++ = '_';
  }
  // end_ points into this object's own buf_, so a copied writer would go on writing into the
  // original's buffer. Build and finish a record in one chained expression, as the callers here
  // do.
  char buf_[96];
  char* end_ = buf_;
};

// The floor of a battle as the snapshot writes it ("x_y_tile", row by row): the same for every
// snapshot of a battle, so made again only when the floor changes.
struct FloorRecords {
  // Used only as an identity to compare with; the layer is not read through this pointer.
  const TilemapLayer* layer = nullptr;
  uint64_t version = 0;
  std::vector<std::string> records;
};
FloorRecords& floorRecordsKept() {
  static FloorRecords kept;
  return kept;
}
// Emptying the cache drops the remembered address. A later layer could be allocated at the same
// address with an equal version and would then be given the old floor's records.
const SceneStateReset resetFloorRecords{[] { floorRecordsKept() = FloorRecords{}; }};

// The returned reference is to the kept list, which the next call may rebuild, so a caller that
// needs it longer has to copy it, as ofCurrentBoard() does.
const std::vector<std::string>& floorRecords(const TilemapLayer& floor) {
  FloorRecords& kept = floorRecordsKept();
  if (kept.layer == &floor && kept.version == floor.contentVersion()) return kept.records;
  kept.layer = &floor;
  kept.version = floor.contentVersion();
  kept.records.clear();
  const TilemapLayer::Bounds b = floor.bounds();
  // The emptiness test sits in the loop condition, so a floor without tiles gives an empty list.
  for (int y = b.minY; y <= b.maxY && !b.empty(); ++y)
    for (int x = b.minX; x <= b.maxX; ++x)
      if (!floor.isEmpty(x, y))
        kept.records.push_back(RecordWriter("").number(x).number(y).number(floor.tileId(x, y)).str());
  return kept.records;
}

// An empty field in the middle is kept, but one after a final underscore is not: "a__b" gives
// three fields, "a_b_" only two, and an empty string none. The field counts checked by the readers
// rely on this.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, '_')) out.push_back(part);
  return out;
}

// Reals are cut towards zero and unreadable text becomes 0, without any report. Callers that must
// refuse bad text check it with bounded() first.
int toInt(const std::string& s) {
  if (auto v = ContentFile::parseInt(s)) return *v;
  if (auto f = ContentFile::parseReal(s)) return static_cast<int>(*f);
  return 0;
}

// A whole number within [lo, hi] (a coordinate may be written as a real, as a knight between
// two cells is), or nothing.
std::optional<int> bounded(const std::string& s, int lo, int hi) {
  // Held as a double so that the range is tested before the conversion to int, which is undefined
  // for values an int cannot hold. Cutting the fraction first makes the tested number the one
  // toInt() later yields: "5.9" passes an upper limit of 5 as 5.
  std::optional<double> v;
  if (auto i = ContentFile::parseInt(s))
    v = *i;
  else if (auto f = ContentFile::parseReal(s))
    v = std::trunc(*f);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(*v);
}

// Beyond what play reaches: the day counter, a capital's money, the tutorial's steps.
constexpr int kMaxDay = 1'000'000;
constexpr int kMaxMoney = 1'000'000'000;
constexpr int kMaxTutorialStep = 1000;
}  // namespace

// Not purely a read: with no province selected, it selects the first one of team 1. Without a game
// board the result is a default LevelData.
LevelData LevelData::ofCurrentBoard() {
  LevelData data;
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return data;
  const DataManager* progress = DataManager::dataManager.get();
  data.day = board->day;
  data.levelId = progress ? progress->getCurrentLevelIdByMap(board->mapId) : 0;
  data.mapId = board->mapId;
  data.currentTutorialId = Tutorial::tutorial ? Tutorial::tutorial->stepForSnapshot() : 0;
  if (const LevelBoard* level = LevelBoard::levelBoard.get()) {
    data.levelName = level->levelName;
    data.levelTitle = level->title;
    if (level->isBattleScene) {
      // A battle replaces the campaign's level and map numbers found above with these fixed ones.
      data.levelId = 1000;
      data.mapId = 0;
      if (const TilemapLayer* floor = board->tilemapFloor.get()) data.floor = floorRecords(*floor);
      for (size_t t = 0; t < level->playerType.size(); ++t) {
        const LevelBoard::PlayerType type = level->playerType[t];
        // The difficulty list may be shorter than the player list; a player without an entry is
        // written with 0, such as "Human_0".
        const int strength = t < level->playerDifficultyLevel.size() ? level->playerDifficultyLevel[t] : 0;
        data.players.push_back(std::string(type == LevelBoard::PlayerType::Human      ? "Human"
                                           : type == LevelBoard::PlayerType::Computer ? "Computer"
                                                                                      : "Off") +
                               "_" + std::to_string(strength));
      }
    }
  }
  if (!board->currentCity)
    if (const auto cities = City::getCitiesByTeam(1); !cities.empty()) City::setCurrentCity(cities.front());
  // Read again after the selection above. If there is still no selected capital the position is
  // not set, and problem() accepts an empty one.
  if (const City* selected = board->currentCity.get()) data.currentCityPos = {selected->cellX(), selected->cellY()};

  data.mapobjects.reserve(Area::land().size() + IngameObject::allPieces.size());
  // Land is written before the pieces, and load() replays the records in this order, so the land
  // is laid before anything stands on it.
  for (const Area* a : Area::land())
    data.mapobjects.push_back(RecordWriter("area").at(a->gameObject()).number(a->team).str());
  for (auto& ref : IngameObject::allPieces) {
    const IngameObject* piece = ref.get();
    if (!piece) continue;
    const GameObject& o = piece->gameObject();
    // A piece that is none of these four kinds leaves no record. A capital of team 1 at cell (3,
    // 4) with 25 money becomes "city_3_4_1_25".
    if (piece->isKind(kinds::City)) {
      data.mapobjects.push_back(RecordWriter("city").at(o).number(piece->team).number(o.get<City>()->money).str());
    } else if (piece->isKind(kinds::Unit)) {
      const Unit* u = o.get<Unit>();
      data.mapobjects.push_back(
          RecordWriter("unit").at(o).number(piece->team).number(u->strength).text(u->moved ? "True" : "False").str());
    } else if (piece->isKind(kinds::Plant)) {
      data.mapobjects.push_back(
          RecordWriter("plant").at(o).number(piece->team).text(plantTypeName(o.get<Plant>()->type)).str());
    } else if (piece->isKind(kinds::Building)) {
      data.mapobjects.push_back(
          RecordWriter("building").at(o).number(piece->team).text(buildingTypeName(o.get<Building>()->type)).str());
    }
  }
  return data;
}

// Returns the first reason why the data does not fit the running level, or an empty string when it
// does. It changes nothing, so a caller can still keep the present board.
std::string LevelData::problem() const {
  const GameBoard* board = GameBoard::gameboard.get();
  const TilemapLayer* floor = board ? board->tilemapFloor.get() : nullptr;
  if (!floor) return "no level is running";
  const TilemapLayer::Bounds b = floor->bounds();
  if (b.empty()) return "the level has no board";
  if (day < 0 || day > kMaxDay) return "the day " + std::to_string(day) + " is beyond " + std::to_string(kMaxDay);
  if (currentTutorialId < 0 || currentTutorialId > kMaxTutorialStep)
    return "the tutorial step " + std::to_string(currentTutorialId) + " does not exist";
  // Both bounds are inclusive, hence the + 1, and long long keeps the product from overflowing. A
  // board from (0, 0) to (9, 9) has 100 cells and so may have at most 316 records.
  const long long cells = (static_cast<long long>(b.maxX) - b.minX + 1) * (static_cast<long long>(b.maxY) - b.minY + 1);
  // A cell holds its land and a piece, two pieces for the moment a knight is removed.
  if (static_cast<long long>(mapobjects.size()) > 3 * cells + 16)
    return std::to_string(mapobjects.size()) + " records for a board of " + std::to_string(cells) + " cells";
  auto onFloor = [&](int x, int y) { return Field::hasFloorAtPosition(x, y); };
  if (!currentCityPos.empty() && (currentCityPos.size() != 2 || !onFloor(currentCityPos[0], currentCityPos[1])))
    return "the selected capital's cell is not on the board's floor";
  for (size_t i = 0; i < mapobjects.size(); ++i) {
    const std::string& r = mapobjects[i];
    // Records are counted from 1 in the message and quoted whole, so that the faulty one can be
    // found.
    auto bad = [&](const std::string& why) { return "record " + std::to_string(i + 1) + " \"" + r + "\": " + why; };
    const auto f = split(r);
    const std::string kind = f.empty() ? std::string() : f[0];
    // The count includes the kind itself: "area_3_4_2" has four fields. It is checked before any
    // later field is read, which is what makes the indexing of f[1] to f[5] below valid.
    const size_t fields = kind == "area"                                            ? 4
                          : kind == "city" || kind == "plant" || kind == "building" ? 5
                          : kind == "unit"                                          ? 6
                                                                                    : 0;
    if (fields == 0) return bad("not a record of land or of a piece");
    if (f.size() != fields) return bad("it has " + std::to_string(f.size()) + " fields, not " + std::to_string(fields));
    // The bounds are only a rectangle around the floor, which may have gaps, so a cell inside them
    // is still looked up on the floor itself.
    const auto x = bounded(f[1], b.minX, b.maxX), y = bounded(f[2], b.minY, b.maxY);
    if (!x || !y || !onFloor(*x, *y)) return bad("the cell is not on the board's floor");
    // Plants and buildings may stand on ground that belongs to no team, which is team 0; land,
    // capitals and knights need an owner.
    const int lowestTeam = kind == "plant" || kind == "building" ? 0 : 1;
    if (!bounded(f[3], lowestTeam, 6)) return bad("the team is not one of " + std::to_string(lowestTeam) + " to 6");
    if (kind == "city" && !bounded(f[4], 0, kMaxMoney))
      return bad("the money is not one of 0 to " + std::to_string(kMaxMoney));
    if (kind == "unit" && (!bounded(f[4], 1, 4) || (f[5] != "True" && f[5] != "False")))
      return bad("a knight has a level of 1 to 4 and has moved True or False");
    if (kind == "plant" && !plantTypeNamed(f[4])) return bad("no plant is called \"" + f[4] + "\"");
    if (kind == "building" && !buildingTypeNamed(f[4])) return bad("no building is called \"" + f[4] + "\"");
  }
  return "";
}

// Replaces the whole board without calling problem(), so data from a file should pass that check
// first: by the time a bad record is met here, the old board is already gone.
void LevelData::load() const {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  // Stays set while land and pieces are destroyed and created, and is cleared once the board is
  // complete. resumeBattle() sets it again afterwards to hold it until the first frame.
  board->configureGame = true;
  board->day = day;
  if (LevelBoard* level = LevelBoard::levelBoard.get()) level->currentTutorialId = currentTutorialId;
  Area::destroyAllAreas();
  IngameObject::destroyAllPieces();
  for (const std::string& r : mapobjects) {
    const auto f = split(r);
    if (f.size() < 4) continue;
    // A knight saved between two cells lands on a whole one: "3.5" becomes column 3.
    const int x = toInt(f[1]), y = toInt(f[2]), team = toInt(f[3]);
    if (f[0] == "area") {
      Area::create(x, y, team, nullptr);
    } else if (f[0] == "city" && f.size() >= 5) {
      City::newCity(x, y, team, toInt(f[4]));
    } else if (f[0] == "unit" && f.size() >= 6) {
      Unit::newUnit(toInt(f[4]), team, x, y, nullptr, false, f[5] == "True");
    } else if (f[0] == "plant" && f.size() >= 5) {
      // An unknown plant name becomes a bush, whereas an unknown building below is logged and left
      // out.
      Plant::newPlant(x, y, team, nullptr, plantTypeNamed(f[4]).value_or(PlantType::Bush));
    } else if (f[0] == "building" && f.size() >= 5) {
      if (const auto type = buildingTypeNamed(f[4]))
        Building::newBuilding(*type, team, x, y, nullptr, false, true);
      else
        logError("No building of the key \"" + f[4] + "\"");
    }
  }
  // Has to follow the loop, since the capital to select is one of those just created.
  if (currentCityPos.size() == 2) board->currentCity = City::getCityByPosition(currentCityPos[0], currentCityPos[1]);
  board->crawlArea = true;
  Area::repartitionAllNext();  // a board laid anew
  board->configureGame = false;
  // An undo: the running tutorial goes back with the board (a resumed level's tutorial reads
  // the step from the level when it starts).
  if (Tutorial* tutorial = Tutorial::tutorial.get()) tutorial->continueAt(currentTutorialId);
}

// All cells and players are checked before anything is changed, so false means that the floor and
// the level's players are untouched. True is also returned when there is no floor layer or no
// level to fill.
bool LevelData::layBattleFloor() const {
  // Only what a battle writes: cells of a board of at most 256 x 256 and at most six players.
  if (floor.size() > 256 * 256 || players.size() > 6) return false;
  for (const std::string& cell : floor) {
    const auto f = split(cell);
    if (f.size() != 3 || !bounded(f[0], 0, 255) || !bounded(f[1], 0, 255) || !bounded(f[2], 0, 0xFFFF)) return false;
  }
  for (const std::string& player : players) {
    const auto f = split(player);
    if (f.size() != 2 || (f[0] != "Human" && f[0] != "Computer" && f[0] != "Off") || !bounded(f[1], 0, 10))
      return false;
  }
  GameBoard* board = GameBoard::gameboard.get();
  TilemapLayer* floorLayer = board ? board->tilemapFloor.get() : nullptr;
  // During a level's setup the battle is laid before the board takes its layers, so the floor may
  // have to be found by its object's name.
  if (!floorLayer) {
    GameObject* o = Engine::current().findByName("Floor");
    floorLayer = o ? o->get<TilemapLayer>() : nullptr;
  }
  if (floorLayer) {
    floorLayer->clear();
    for (const std::string& cell : floor) {
      const auto f = split(cell);
      if (f.size() == 3) floorLayer->setTile(toInt(f[0]), toInt(f[1]), toInt(f[2]), -1);
    }
    floorLayer->refresh();
  }
  LevelBoard* level = LevelBoard::levelBoard.get();
  if (!level) return true;
  // Both lists are rebuilt together so that one index means the same player in each. Entry 0 is
  // team 1: "Human_0" followed by "Computer_3" makes team 1 human and team 2 a computer of
  // difficulty 3.
  level->playerType.clear();
  level->playerDifficultyLevel.clear();
  for (const std::string& player : players) {
    const auto f = split(player);
    // The kind survives as written, but isTeamComputer() counts Off as a computer too, since it
    // tests only for Human.
    level->playerType.push_back(f[0] == "Human"      ? LevelBoard::PlayerType::Human
                                : f[0] == "Computer" ? LevelBoard::PlayerType::Computer
                                                     : LevelBoard::PlayerType::Off);
    level->playerDifficultyLevel.push_back(toInt(f[1]));
  }
  return true;
}

// The member names are the stored format, and fromRecord() asks for the same spellings. Renaming
// one here alone would cut the reader off from it.
nrbf::ClassObject LevelData::toRecord() const {
  nrbf::ClassObject r("LevelData", kRecordLibrary);
  r.addStringList("mapobjects", mapobjects)
      .addInt32("day", day)
      .addIntList("currentCityPos", currentCityPos)
      .addInt32("levelId", levelId)
      .addInt32("mapId", mapId)
      .addInt32("currentTutorialId", currentTutorialId)
      .addString("levelName", levelName)
      .addString("levelTitle", levelTitle)
      .addStringList("floor", floor)
      .addStringList("players", players);
  return r;
}

// Throws NrbfError when the object is of another class, before any member is read.
LevelData LevelData::fromRecord(const nrbf::ClassObject& r) {
  if (r.className != "LevelData") throw nrbf::NrbfError("the file holds a " + r.className + ", not a LevelData");
  LevelData d;
  readMember(r, "mapobjects", d.mapobjects);
  readMember(r, "currentCityPos", d.currentCityPos);
  readMember(r, "day", d.day);
  readMember(r, "levelId", d.levelId);
  readMember(r, "mapId", d.mapId);
  readMember(r, "currentTutorialId", d.currentTutorialId);
  readMember(r, "levelName", d.levelName);
  readMember(r, "levelTitle", d.levelTitle);
  readMember(r, "floor", d.floor);
  readMember(r, "players", d.players);
  return d;
}

}  // namespace ml
