#include "app/replay/replay_file.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/input_log.h"
#include "formats/files.h"
#include "mapgen/battle_code.h"

namespace ml {

namespace {
constexpr std::string_view kMagic = "marchlands replay";

std::string real(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);  // reads back as the same number
  return buf;
}

std::string hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

std::string markText(const char* word, const ReplayFile::Mark& m) {
  return std::string(word) + " " + std::to_string(m.frame) + " " + std::to_string(m.day) + " " +
         std::to_string(m.team) + " " + hex(m.board) + "\n";
}

char playerLetter(const BattleMode::PlayerObject& p) {
  if (p.playerType == BattleMode::kOff) return 'X';
  if (p.playerType == BattleMode::kHuman) return 'H';
  return static_cast<char>('1' + p.difficulty);
}

class Words {
 public:
  Words(const std::string& line, size_t number) : in_(line), number_(number) {}
  std::string word(const char* what) {
    std::string w;
    if (!(in_ >> w)) fail(std::string("misses ") + what);
    return w;
  }
  std::string rest() {
    std::string r;
    std::getline(in_ >> std::ws, r);
    return r;
  }
  double real(const char* what) {
    const std::string w = word(what);
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (end == w.c_str() || *end || !std::isfinite(v)) fail(std::string("has no number for ") + what);
    return v;
  }
  long long whole(const char* what, long long min, long long max) {
    const std::string w = word(what);
    char* end = nullptr;
    const long long v = std::strtoll(w.c_str(), &end, 10);
    if (end == w.c_str() || *end || v < min || v > max) fail(std::string("has no fitting number for ") + what);
    return v;
  }
  uint64_t unsignedNumber(const char* what, int base) {
    const std::string w = word(what);
    char* end = nullptr;
    const uint64_t v = std::strtoull(w.c_str(), &end, base);
    if (end == w.c_str() || *end || w[0] == '-') fail(std::string("has no fitting number for ") + what);
    return v;
  }
  ReplayFile::Mark mark() {
    ReplayFile::Mark m;
    m.frame = unsignedNumber("the mark's frame", 10);
    m.day = static_cast<int>(whole("the mark's day", 0, 1'000'000));
    m.team = static_cast<int>(whole("the mark's team", 0, 6));
    m.board = unsignedNumber("the mark's board", 16);
    return m;
  }
  [[noreturn]] void fail(const std::string& problem) const {
    throw ReplayError("replay line " + std::to_string(number_) + " " + problem);
  }

 private:
  std::istringstream in_;
  size_t number_;
};
}  // namespace

std::string ReplayFile::battleCode() const {
  if (!battle || !battle->seed) return "";
  BattleCode code;
  code.mapSize = battle->mapSize;
  code.landSize = battle->landSize;
  code.mapStyle = battle->mapStyle;
  code.players = battle->players;
  code.seed = *battle->seed;
  return code.text();
}

std::string ReplayFile::text() const {
  std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
  out += "version " + version + "\n";
  out += "options " + std::to_string(watchable) + " " + std::to_string(computersOnly) + " " +
         std::to_string(firstTeamStrength) + "\n";
  out += "scene " + scene + "\n";
  out += "level " + std::to_string(mapId) + " " + std::to_string(levelIdOfMap) + "\n";
  if (battle) {
    out += "battle " + std::to_string(battle->mapSize) + " " + std::to_string(battle->landSize) + " " +
           battle->mapStyle + " ";
    for (const BattleMode::PlayerObject& p : battle->players) out += playerLetter(p);
    out += battle->seed ? " " + std::to_string(*battle->seed) : std::string(" -");
    if (const std::string code = battleCode(); !code.empty()) out += " " + code;
    out += "\n";
  }
  out += "random " + std::to_string(random.seed) + " " + std::to_string(random.s0) + " " + std::to_string(random.s1) +
         "\n";
  out += "clock " + std::to_string(clockFrames) + " " + real(clockTime) + "\n";
  out += "screen " + real(screen.x) + " " + real(screen.y) + "\n";
  out += "pointer " + real(input.pointer.x) + " " + real(input.pointer.y) + " " + (input.held ? "1" : "0") + "\n";
  for (const Input::Touch& t : input.touches) out += "finger " + real(t.position.x) + " " + real(t.position.y) + "\n";
  for (const std::string& key : input.heldKeys) out += "held " + key + "\n";
  out += "settings " + std::to_string(cameraFollow) + " " + std::to_string(showAnimation) + " " + real(volume) + " " +
         std::to_string(computerSpeed) + "\n";
  if (resumed) {
    out += "resume " + std::to_string(resumed->day) + " " + std::to_string(resumed->levelId) + " " +
           std::to_string(resumed->mapId) + " " + std::to_string(resumed->currentTutorialId);
    for (int v : resumed->currentCityPos) out += " " + std::to_string(v);
    out += "\n";
    if (!resumed->levelName.empty()) out += "resumedlevel " + resumed->levelName + "\n";
    for (const std::string& record : resumed->mapobjects) out += "record " + record + "\n";
    // A battle's own board and players, which it is laid from.
    for (const std::string& cell : resumed->floor) out += "floor " + cell + "\n";
    for (const std::string& player : resumed->players) out += "player " + player + "\n";
  }
  if (!complete) out += "incomplete\n";
  for (const Mark& m : marks) out += markText("mark", m);
  if (end) out += markText("end", *end);
  if (!endedBy.empty()) out += "ended " + endedBy + "\n";
  out += "frames\n";
  return out + frames;
}

ReplayFile ReplayFile::parse(std::string_view text) {
  ReplayFile file;
  size_t at = 0, number = 0;
  bool sawScene = false, sawFrames = false;
  while (at < text.size()) {
    const size_t eol = std::min(text.find('\n', at), text.size());
    const std::string line(text.substr(at, eol - at));
    at = eol + 1;
    ++number;
    Words in(line, number);
    if (number == 1) {
      if (line.rfind(kMagic, 0) != 0) throw ReplayError("this is not a replay of the game");
      Words format(line.substr(kMagic.size()), number);
      if (format.whole("the format", 0, 1'000'000) != kFormat)
        throw ReplayError("the replay is of a format this game does not read (" + line.substr(kMagic.size() + 1) + ")");
      continue;
    }
    if (line.empty()) continue;
    const std::string key = in.word("its kind");
    if (key == "version") {
      file.version = in.rest();
    } else if (key == "options") {
      file.watchable = in.whole("whether it is watched", 0, 1) == 1;
      file.computersOnly = in.whole("whether only computers play", 0, 1) == 1;
      file.firstTeamStrength = static_cast<int>(in.whole("team 1's strength", 0, 10));
    } else if (key == "scene") {
      file.scene = in.rest();
      sawScene = !file.scene.empty();
    } else if (key == "level") {
      file.mapId = static_cast<int>(in.whole("the map", 0, 1000));
      file.levelIdOfMap = static_cast<int>(in.whole("the level", 0, 100000));
    } else if (key == "battle") {
      Battle b;
      b.mapSize = static_cast<int>(in.whole("the map size", 1, 100));
      b.landSize = static_cast<int>(in.whole("the land share", 0, 100));
      b.mapStyle = in.word("the map style");
      for (char c : in.word("the players")) {
        if (c == 'X')
          b.players.push_back({BattleMode::kOff, 0});
        else if (c == 'H')
          b.players.push_back({BattleMode::kHuman, 0});
        else if (c >= '1' && c <= '9')
          b.players.push_back({BattleMode::kComputer, c - '1'});
        else
          in.fail(std::string("has an unknown player ") + c);
      }
      if (const std::string seed = in.word("the map seed"); seed != "-") {
        Words s(seed, number);
        b.seed = static_cast<uint32_t>(s.whole("the map seed", 0, UINT32_MAX));
      }
      file.battle = b;
    } else if (key == "random") {
      file.random.seed = in.unsignedNumber("the seed", 10);
      file.random.s0 = in.unsignedNumber("the random state", 10);
      file.random.s1 = in.unsignedNumber("the random state", 10);
    } else if (key == "clock") {
      file.clockFrames = in.unsignedNumber("the frame", 10);
      file.clockTime = in.real("the time");
    } else if (key == "screen") {
      file.screen.x = static_cast<float>(in.real("the width"));
      file.screen.y = static_cast<float>(in.real("the height"));
    } else if (key == "pointer") {
      file.input.pointer.x = static_cast<float>(in.real("the pointer's x"));
      file.input.pointer.y = static_cast<float>(in.real("the pointer's y"));
      file.input.held = in.whole("whether it is held", 0, 1) == 1;
    } else if (key == "finger") {
      Input::Touch t;
      t.position.x = static_cast<float>(in.real("the finger's x"));
      t.position.y = static_cast<float>(in.real("the finger's y"));
      file.input.touches.push_back(t);
    } else if (key == "held") {
      file.input.heldKeys.push_back(in.word("the key"));
    } else if (key == "settings") {
      file.cameraFollow = in.whole("camera follow", 0, 1) == 1;
      file.showAnimation = in.whole("the income display", 0, 1) == 1;
      file.volume = static_cast<float>(in.real("the volume"));
      file.computerSpeed = static_cast<int>(in.whole("the computers' speed", 0, 2));
    } else if (key == "resume") {
      LevelData d;
      d.day = static_cast<int>(in.whole("the day", 0, 1'000'000));
      d.levelId = static_cast<int>(in.whole("the level", 0, 100000));
      d.mapId = static_cast<int>(in.whole("the map", 0, 1000));
      d.currentTutorialId = static_cast<int>(in.whole("the tutorial step", -1, 100000));
      if (const std::string cell = in.rest(); !cell.empty()) {
        Words pos(cell, number);
        d.currentCityPos.push_back(static_cast<int>(pos.whole("the capital's x", -100000, 100000)));
        d.currentCityPos.push_back(static_cast<int>(pos.whole("the capital's y", -100000, 100000)));
      }
      file.resumed = d;
    } else if (key == "resumedlevel") {
      if (!file.resumed) in.fail("names a resumed level before its \"resume\" line");
      file.resumed->levelName = in.rest();
    } else if (key == "record") {
      if (!file.resumed) in.fail("has a record of a resumed level before its \"resume\" line");
      file.resumed->mapobjects.push_back(in.word("the record"));
    } else if (key == "floor") {
      if (!file.resumed) in.fail("has a cell of a resumed battle before its \"resume\" line");
      file.resumed->floor.push_back(in.word("the cell"));
    } else if (key == "player") {
      if (!file.resumed) in.fail("has a player of a resumed battle before its \"resume\" line");
      file.resumed->players.push_back(in.word("the player"));
    } else if (key == "incomplete") {
      file.complete = false;
    } else if (key == "mark") {
      file.marks.push_back(in.mark());
    } else if (key == "end") {
      file.end = in.mark();
    } else if (key == "ended") {
      file.endedBy = in.word("how the match ended");
    } else if (key == "frames") {
      file.frames = std::string(text.substr(std::min(at, text.size())));
      sawFrames = true;
      break;
    } else {
      in.fail("has an unknown kind \"" + key + "\"");
    }
  }
  if (!sawScene) throw ReplayError("the replay names no level");
  if (!sawFrames) throw ReplayError("the replay has no frames");
  try {
    (void)InputLog::parse(file.frames);
  } catch (const InputLogError& e) {
    throw ReplayError(std::string("the replay's frames cannot be read: ") + e.what());
  }
  return file;
}

ReplayFile ReplayFile::load(const std::string& path) {
  std::string why;
  const auto bytes = Files::read(path, kMaxFileBytes, &why);
  if (!bytes) throw ReplayError(why);  // it names the file
  try {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const ReplayError& e) {
    throw ReplayError(path + ": " + e.what());
  }
}

}  // namespace ml
