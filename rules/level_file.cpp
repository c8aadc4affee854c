#include "rules/level_file.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/tilemap_layer.h"
#include "formats/content_file.h"
#include "formats/files.h"
#include "rules/computer_opponent.h"

namespace ml {

namespace {

// The characters of the three grids. Floor and area cells are drawn by brush (or plain tile);
// on the objects grid, capitals and knights take the team of the land under them.
struct Glyph {
  char c;
  int tileId, brushId;
};
constexpr Glyph kFloorGlyphs[] = {{'.', -1, 1}, {'~', -1, 2},  {'T', -1, 3}, {'^', -1, 4},
                                  {'s', -1, 5}, {'=', -1, 34}, {'|', 14, -1}};
constexpr Glyph kAreaGlyphs[] = {{'1', -1, 11}, {'2', -1, 12}, {'3', -1, 13},
                                 {'4', -1, 14}, {'5', -1, 15}, {'6', -1, 16}};
constexpr Glyph kObjectGlyphs[] = {{'w', -1, 40}, {'W', -1, 50}, {'f', -1, 60}, {'b', -1, 70}, {'+', 71, -1}};
constexpr int kCapitalTileBase = 30;  // capital of team t: tile 30 + t
// The largest board a level may have (the campaign's largest is 20 x 20), the most money a
// capital may start with, and the longest level file read.
constexpr int kMaxBoardSide = 256;
constexpr int kMaxStartingMoney = 1'000'000;
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
constexpr int kKnightTileBase = 100;  // knight of team t, level n: tile 100 + 10 t + n

const char* kOptionNames[] = {
    "isBattleScene",       "currentTutorialId",       "aiOverrideConfig",       "aiMaxUnitStrengthForAI",
    "aiDisableWall",       "aiDisableFarm",           "defaultDifficultyLevel", "playerDifficultyLevel",
    "buttonsMaxUnitBuild", "buttonsDisableBuildings", "buttonsDisableUndo",     "disableSuperiorityWin",
    "playerType"};

const std::pair<const char*, int> kTriggers[] = {{"Start", 0},     {"MoveUnit", 1},  {"KillUnit", 2}, {"BuyUnit", 3},
                                                 {"MergeUnit", 4}, {"BuyWall", 5},   {"BuyFarm", 6},  {"NextDay", 7},
                                                 {"KillBush", 8},  {"AllTrigger", 9}};
const std::pair<const char*, int> kButtons[] = {{"None", 0},     {"NextDay", 1},  {"BuyUnit", 2},  {"BuyUnit1", 3},
                                                {"BuyUnit2", 4}, {"BuyUnit3", 5}, {"BuyUnit4", 6}, {"BuyBuilding", 7},
                                                {"BuyWall1", 8}, {"BuyWall2", 9}, {"BuyFarm", 10}};

template <size_t N>
const Glyph* glyphFor(const Glyph (&table)[N], char c) {
  for (const Glyph& g : table)
    if (g.c == c) return &g;
  return nullptr;
}

template <size_t N>
int named(const ContentFile& file, const ContentRecord& r, const char* key,
          const std::pair<const char*, int> (&table)[N]) {
  const std::string value = file.text(r, key);
  for (auto& [name, number] : table)
    if (value == name) return number;
  std::string names;
  for (auto& [name, number] : table) names += std::string(names.empty() ? "" : ", ") + name;
  file.fail(r, "\"" + value + "\" is not a " + key + " (one of " + names + ")");
}

struct Grid {
  std::vector<std::string> rows;
  std::vector<int> lines;
  int line = 0;
  bool present = false;
};

}  // namespace

LevelFile LevelFile::load(const std::string& path) {
  std::string error;
  const auto bytes = Files::read(path, kMaxFileBytes, &error);
  if (!bytes) throw ContentError(path, 0, error.substr(path.size() + 2));  // the reason after "<path>: "
  LevelFile level = parse(std::string(bytes->begin(), bytes->end()), path);
  level.path = path;
  return level;
}

namespace {
// Reads a level file record by record into a LevelFile, then draws its grids.
class LevelParser {
 public:
  LevelParser(const std::string& text, const std::string& fileName)
      : file(ContentFile::parse(text, fileName, {"grid"})) {
    level.path = fileName;
  }

  LevelFile parse() {
    for (const ContentRecord& r : file.records()) record(r);
    readGrids();
    checkPlacements();
    checkMoney();
    return level;
  }

 private:
  void record(const ContentRecord& r) {
    if (r.type == "level") {
      level.name = file.text(r, "name", "");
    } else if (r.type == "goal") {
      level.goal = file.text(r, "text");
      level.goalDays = file.integer(r, "days", 0);
      if (level.goalDays < 0 || level.goalDays > 1000) file.fail(r, "a goal's days must lie in 0 to 1000");
    } else if (r.type == "made") {
      made(r);
    } else if (r.type == "grid") {
      grid(r);
    } else if (r.type == "option") {
      options(r);
    } else if (r.type == "money") {
      money(r);
    } else if (r.type == "knight") {
      knight(r);
    } else if (r.type == "capital") {
      capital(r);
    } else if (r.type == "step") {
      tutorialStep(r);
    } else if (r.type == "click" || r.type == "say") {
      tutorialLine(r);
    } else {
      file.fail(r, "unknown record \"" + r.type + "\"");
    }
  }

  // How the level was made: by hand, or by the generator with its settings and the edits after.
  void made(const ContentRecord& r) {
    level.made.by = file.text(r, "by");
    if (level.made.by != "hand" && level.made.by != "generator")
      file.fail(r, "a level is made by hand or by generator, not \"" + level.made.by + "\"");
    for (const auto& [key, value] : r.fields)
      if (key == "edits")
        level.made.edits = value;
      else if (key != "by")
        level.made.settings.emplace_back(key, value);
  }

  void grid(const ContentRecord& r) {
    if (r.words.size() != 1) file.fail(r, "a grid names its layer: grid Floor, grid Area or grid Objects");
    const std::string layer = r.words[0];
    if (layer != "Floor" && layer != "Area" && layer != "Objects")
      file.fail(r, "unknown layer \"" + layer + "\" (Floor, Area or Objects)");
    if (grids[layer].present) file.fail(r, "the grid " + layer + " is given twice");
    grids[layer] = {r.block, r.blockLines, r.line, true};
  }

  void options(const ContentRecord& r) {
    for (const auto& field : r.fields) {
      const std::string& key = field.first;
      const std::string& value = field.second;
      if (std::find_if(std::begin(kOptionNames), std::end(kOptionNames), [&](const char* n) { return key == n; }) ==
          std::end(kOptionNames))
        file.fail(r, "unknown option \"" + key + "\"");
      if (!optionsSeen.insert(key).second) file.fail(r, "the option \"" + key + "\" is given twice");
      auto boolean = [&] {
        auto v = ContentFile::parseBool(value);
        if (!v) file.fail(r, "the option \"" + key + "\" must be yes or no");
        return *v;
      };
      auto integer = [&](int lo, int hi) {
        auto v = ContentFile::parseInt(value);
        if (!v || *v < lo || *v > hi)
          file.fail(r, "the option \"" + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                           std::to_string(hi));
        return *v;
      };
      if (key == "isBattleScene")
        level.isBattleScene = boolean();
      else if (key == "currentTutorialId")
        level.currentTutorialId = integer(0, 1000);
      else if (key == "aiOverrideConfig")
        level.aiOverrideConfig = boolean();
      else if (key == "aiMaxUnitStrengthForAI")
        level.aiMaxUnitStrengthForAI = integer(1, 4);
      else if (key == "aiDisableWall")
        level.aiDisableWall = boolean();
      else if (key == "aiDisableFarm")
        level.aiDisableFarm = boolean();
      else if (key == "defaultDifficultyLevel")
        level.defaultDifficultyLevel = integer(kWeakestComputer, kExpertComputer);
      else if (key == "buttonsMaxUnitBuild")
        level.buttonsMaxUnitBuild = integer(0, 4);
      else if (key == "buttonsDisableBuildings")
        level.buttonsDisableBuildings = boolean();
      else if (key == "buttonsDisableUndo")
        level.buttonsDisableUndo = boolean();
      else if (key == "disableSuperiorityWin")
        level.disableSuperiorityWin = boolean();
      else if (key == "playerDifficultyLevel") {
        level.playerDifficultyLevel = file.integers(r, key);
        if (level.playerDifficultyLevel.size() > 6) file.fail(r, "there are at most six teams");
        for (int d : level.playerDifficultyLevel)
          if (d < 0 || d > kExpertComputer)
            file.fail(r, "a team's strength must lie in 0 to 5 (0: the default, 5: the Expert)");
      } else if (key == "playerType") {
        std::stringstream parts(value);
        std::string part;
        while (std::getline(parts, part, ',')) {
          if (part == "Off")
            level.playerType.push_back(LevelBoard::PlayerType::Off);
          else if (part == "Computer")
            level.playerType.push_back(LevelBoard::PlayerType::Computer);
          else if (part == "Human")
            level.playerType.push_back(LevelBoard::PlayerType::Human);
          else
            file.fail(r, "a player type is Off, Computer or Human, not \"" + part + "\"");
        }
        if (level.playerType.size() > 6) file.fail(r, "there are at most six teams");
      }
    }
  }

  void money(const ContentRecord& r) {
    const int amount = file.integer(r, "amount");
    if (amount < 0 || amount > kMaxStartingMoney)
      file.fail(r, "a capital's money must lie in 0 to " + std::to_string(kMaxStartingMoney));
    level.capitalMoney[{file.integer(r, "x"), file.integer(r, "y")}] = amount;
    moneyLines[{file.integer(r, "x"), file.integer(r, "y")}] = r.line;
  }

  void knight(const ContentRecord& r) {
    LevelFile::Knight k{file.integer(r, "x"), file.integer(r, "y"), file.integer(r, "team"), file.integer(r, "level")};
    if (k.team < 1 || k.team > 6) file.fail(r, "a knight's team must lie in 1 to 6");
    if (k.level < 1 || k.level > 4) file.fail(r, "a knight's level must lie in 1 to 4");
    level.knights.push_back(k);
    placements.push_back({"knight", k.x, k.y, k.team, r.line});
  }

  void capital(const ContentRecord& r) {
    const int team = file.integer(r, "team");
    if (team < 1 || team > 6) file.fail(r, "a capital's team must lie in 1 to 6");
    level.objects.push_back({file.integer(r, "x"), file.integer(r, "y"), kCapitalTileBase + team, -1});
    placements.push_back({"capital", level.objects.back().x, level.objects.back().y, team, r.line});
  }

  void tutorialStep(const ContentRecord& r) {
    LevelFile::TutorialStep s;
    s.line = r.line;
    s.trigger = named(file, r, "trigger", kTriggers);
    s.image = file.text(r, "image", "");
    level.tutorial.push_back(s);
    step = &level.tutorial.back();
  }

  // A forced click or a line of speech of the tutorial step before it.
  void tutorialLine(const ContentRecord& r) {
    if (!step) file.fail(r, "\"" + r.type + "\" belongs to a tutorial step: write a \"step\" line first");
    if (r.type == "click") {
      LevelFile::ForceClick click;
      click.line = r.line;
      if (r.get("button")) click.button = named(file, r, "button", kButtons);
      if (click.button == 0) {
        click.x = file.integer(r, "x");
        click.y = file.integer(r, "y");
      }
      step->forceClicks.push_back(click);
    } else {
      const int team = file.integer(r, "team");
      if (team < 1 || team > 6) file.fail(r, "a speaking team must lie in 1 to 6");
      step->speech.push_back({team, file.text(r, "text"), r.line});
    }
  }

  // The three grids: their sizes agree, and each character is a cell, land or piece.
  void readGrids() {
    const Grid& floor = grids["Floor"];
    if (!floor.present) file.fail(0, "the level has no \"grid Floor\"");
    const int height = static_cast<int>(floor.rows.size());
    int width = 0;
    for (const std::string& row : floor.rows) width = std::max(width, static_cast<int>(row.size()));
    if (height == 0 || width == 0) file.fail(floor.line, "the Floor grid is empty");
    const std::string largest = std::to_string(kMaxBoardSide) + " x " + std::to_string(kMaxBoardSide);
    if (height > kMaxBoardSide)
      file.fail(floor.lines[kMaxBoardSide], "the Floor grid has more than " + std::to_string(kMaxBoardSide) +
                                                " rows; a board is at most " + largest);
    for (size_t r = 0; r < floor.rows.size(); ++r)
      if (floor.rows[r].size() > static_cast<size_t>(kMaxBoardSide))
        file.fail(floor.lines[r],
                  "the row has more than " + std::to_string(kMaxBoardSide) + " cells; a board is at most " + largest);
    for (const char* name : {"Area", "Objects"}) {
      const Grid& g = grids[name];
      if (g.present && static_cast<int>(g.rows.size()) != height)
        file.fail(g.line, std::string("the ") + name + " grid has " + std::to_string(g.rows.size()) +
                              " rows, the Floor grid " + std::to_string(height));
    }
    level.width = width;
    level.height = height;

    auto eachCell = [&](const Grid& g, auto visit) {
      for (int r = 0; r < static_cast<int>(g.rows.size()); ++r) {
        const std::string& row = g.rows[static_cast<size_t>(r)];
        if (static_cast<int>(row.size()) > width)
          file.fail(g.lines[static_cast<size_t>(r)],
                    "the row is longer than the Floor grid (" + std::to_string(width) + ")");
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
          visit(x, height - 1 - r, row[static_cast<size_t>(x)], g.lines[static_cast<size_t>(r)]);
      }
    };
    auto where = [](int x, int y, char c) {
      return "the character '" + std::string(1, c) + "' at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    std::map<std::pair<int, int>, int> landTeam;
    std::set<std::pair<int, int>> hasFloor;
    eachCell(floor, [&](int x, int y, char c, int line) {
      if (c == ' ') return;
      const Glyph* g = glyphFor(kFloorGlyphs, c);
      if (!g) file.fail(line, where(x, y, c) + " is no floor (use . ~ T ^ s = | or a space)");
      level.floor.push_back({x, y, g->tileId, g->brushId});
      hasFloor.insert({x, y});
    });
    eachCell(grids["Area"], [&](int x, int y, char c, int line) {
      if (c == '.' || c == ' ') return;
      const Glyph* g = glyphFor(kAreaGlyphs, c);
      if (!g) file.fail(line, where(x, y, c) + " is no team land (use . or 1 to 6)");
      if (!hasFloor.count({x, y})) file.fail(line, where(x, y, c) + " is land on a cell without floor");
      level.area.push_back({x, y, g->tileId, g->brushId});
      landTeam[{x, y}] = c - '0';
    });
    eachCell(grids["Objects"], [&](int x, int y, char c, int line) {
      if (c == '.' || c == ' ') return;
      if (!hasFloor.count({x, y})) file.fail(line, where(x, y, c) + " stands on a cell without floor");
      auto team = landTeam.find({x, y});
      if (c == 'C' || (c >= '1' && c <= '4')) {
        if (team == landTeam.end())
          file.fail(line, where(x, y, c) +
                              " takes the team of the land under it, but there is none; "
                              "write a \"capital\" or \"knight\" line with its team instead");
        if (c == 'C')
          level.objects.push_back({x, y, kCapitalTileBase + team->second, -1});
        else
          level.knights.push_back({x, y, team->second, c - '0'});
        return;
      }
      const Glyph* g = glyphFor(kObjectGlyphs, c);
      if (!g) file.fail(line, where(x, y, c) + " is no piece (use . C 1-4 w W f b +)");
      level.objects.push_back({x, y, g->tileId, g->brushId});
    });
    floorCells = std::move(hasFloor);
    landTeams = std::move(landTeam);
  }

  // The knights and capitals of "knight" and "capital" lines stand on the board's floor, and a
  // capital on land of its own team (a capital belongs to a province of its team only).
  void checkPlacements() {
    for (const Placement& p : placements) {
      const std::string what =
          "the " + std::string(p.kind) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
      if (!floorCells.count({p.x, p.y})) file.fail(p.line, what + " stands on no cell of the board's floor");
      if (std::string(p.kind) != "capital") continue;
      const auto land = landTeams.find({p.x, p.y});
      if (land == landTeams.end() || land->second != p.team)
        file.fail(p.line, what + " stands on " +
                              (land == landTeams.end() ? std::string("no team's land")
                                                       : "land of team " + std::to_string(land->second)) +
                              "; a capital stands on land of its own team (" + std::to_string(p.team) + ")");
    }
  }

  // Money is given only where a capital stands.
  void checkMoney() {
    for (const auto& money : level.capitalMoney) {
      const std::pair<int, int> cell = money.first;
      const bool capitalThere =
          std::any_of(level.objects.begin(), level.objects.end(), [cell](const LevelFile::Piece& p) {
            return p.x == cell.first && p.y == cell.second && p.tileId > kCapitalTileBase &&
                   p.tileId <= kCapitalTileBase + 6;
          });
      if (!capitalThere)
        file.fail(moneyLines[cell], "money is given for (" + std::to_string(cell.first) + ", " +
                                        std::to_string(cell.second) + "), where no capital stands");
    }
  }

  const ContentFile file;
  LevelFile level;
  std::map<std::string, Grid> grids;
  std::set<std::string> optionsSeen;
  std::map<std::pair<int, int>, int> moneyLines;
  struct Placement {
    const char* kind;
    int x, y, team, line;
  };
  std::vector<Placement> placements;  // of the "knight" and "capital" lines
  std::set<std::pair<int, int>> floorCells;
  std::map<std::pair<int, int>, int> landTeams;
  LevelFile::TutorialStep* step = nullptr;
};
}  // namespace

LevelFile LevelFile::parse(const std::string& text, const std::string& fileName) {
  return LevelParser(text, fileName).parse();
}

int LevelFile::capitalTeamOf(const Piece& piece) {
  return piece.tileId > kCapitalTileBase && piece.tileId <= kCapitalTileBase + 6 ? piece.tileId - kCapitalTileBase : 0;
}

void LevelFile::paint(TilemapLayer& floorLayer, TilemapLayer& areaLayer, TilemapLayer& objectsLayer) const {
  for (const Cell& c : floor) floorLayer.setTile(c.x, c.y, c.tileId, c.brushId);
  for (const Cell& c : area) areaLayer.setTile(c.x, c.y, c.tileId, c.brushId);
  for (const Piece& p : objects) objectsLayer.setTile(p.x, p.y, p.tileId, p.brushId);
  for (const Knight& k : knights) objectsLayer.setTile(k.x, k.y, kKnightTileBase + 10 * k.team + k.level, -1);
}

void LevelFile::configure(LevelBoard& level) const {
  level.title = name;
  level.goal = goal;
  level.goalDays = goalDays;
  level.isBattleScene = isBattleScene;
  level.currentTutorialId = currentTutorialId;
  level.aiOverrideConfig = aiOverrideConfig;
  level.aiMaxUnitStrengthForAI = aiMaxUnitStrengthForAI;
  level.aiDisableWall = aiDisableWall;
  level.aiDisableFarm = aiDisableFarm;
  level.defaultDifficultyLevel = defaultDifficultyLevel;
  level.playerDifficultyLevel = playerDifficultyLevel;
  level.buttonsMaxUnitBuild = buttonsMaxUnitBuild;
  level.buttonsDisableBuildings = buttonsDisableBuildings;
  level.buttonsDisableUndo = buttonsDisableUndo;
  level.disableSuperiorityWin = disableSuperiorityWin;
  level.playerType = playerType;
  level.capitalMoney = capitalMoney;
}

std::string LevelFile::toText(const TilemapLayer& floorLayer, const TilemapLayer& areaLayer,
                              const TilemapLayer& objectsLayer, const std::string& name) {
  const auto b = floorLayer.bounds();
  std::string floorGrid, areaGrid, objectGrid, extra;
  const int minX = std::min(0, b.minX), minY = std::min(0, b.minY);
  for (int y = b.maxY; y >= minY; --y) {
    for (int x = minX; x <= b.maxX; ++x) {
      char f = ' ';
      if (const uint32_t w = floorLayer.tileData(x, y); w != TilemapLayer::kEmpty) {
        f = '?';
        for (const Glyph& g : kFloorGlyphs)
          if ((g.brushId >= 0 && g.brushId == TilemapLayer::brushIdOf(w)) ||
              (g.brushId < 0 && g.tileId == TilemapLayer::tileIdOf(w)))
            f = g.c;
      }
      floorGrid += f;
      char a = '.';
      int team = 0;
      if (const uint32_t w = areaLayer.tileData(x, y); w != TilemapLayer::kEmpty)
        for (const Glyph& g : kAreaGlyphs)
          if (g.brushId == TilemapLayer::brushIdOf(w)) {
            a = g.c;
            team = g.c - '0';
          }
      areaGrid += a;
      char o = '.';
      if (const uint32_t w = objectsLayer.tileData(x, y); w != TilemapLayer::kEmpty) {
        const int tile = TilemapLayer::tileIdOf(w), brush = TilemapLayer::brushIdOf(w);
        const std::string at = " x=" + std::to_string(x) + " y=" + std::to_string(y);
        if (tile > kCapitalTileBase && tile <= kCapitalTileBase + 6) {
          if (tile - kCapitalTileBase == team)
            o = 'C';
          else
            extra += "capital" + at + " team=" + std::to_string(tile - kCapitalTileBase) + "\n";
        } else if (tile > kKnightTileBase + 10 && tile <= kKnightTileBase + 64) {
          const int kt = (tile - kKnightTileBase) / 10, level = (tile - kKnightTileBase) % 10;
          if (kt == team)
            o = static_cast<char>('0' + level);
          else
            extra += "knight" + at + " team=" + std::to_string(kt) + " level=" + std::to_string(level) + "\n";
        } else {
          o = '?';
          for (const Glyph& g : kObjectGlyphs)
            if ((g.brushId >= 0 && g.brushId == brush) || (g.brushId < 0 && g.tileId == tile)) o = g.c;
        }
      }
      objectGrid += o;
    }
    floorGrid += '\n';
    areaGrid += '\n';
    objectGrid += '\n';
  }
  std::string out = "level name=\"" + name + "\"\n\ngrid Floor\n" + floorGrid + "end\n\ngrid Area\n" + areaGrid +
                    "end\n\ngrid Objects\n" + objectGrid + "end\n";
  if (!extra.empty()) out += "\n" + extra;
  return out;
}

}  // namespace ml
