#include "app/battle_settings.h"

#include <sstream>

#include "app/command_line.h"
#include "mapgen/battle_code.h"

namespace ml {

BattleSettings BattleSettings::fromCommandLine(const CommandLine& line) {
  BattleSettings s;
  s.equalLand = line.flag("equal-land");
  if (auto code = line.value("code")) {
    for (const char* other : {"size", "land", "style", "players"})
      if (line.value(other)) throw UsageError(std::string("--code holds the whole battle; leave out --") + other);
    try {
      const BattleCode battle = BattleCode::parse(*code);
      s.size = battle.mapSize;
      s.land = battle.landSize;
      s.style = battle.mapStyle;
      s.players = battle.players;
      s.seed = battle.seed;
    } catch (const BattleCodeError& e) {
      throw UsageError(e.what());
    }
    return s;
  }
  if (auto size = line.number("size", 6, 20)) {
    if (*size % 2) throw UsageError("--size must be even: 6, 8, 10, ... 20");
    s.size = static_cast<int>(*size);
  }
  if (auto land = line.number("land", 50, 80)) {
    if (*land % 10) throw UsageError("--land must be 50, 60, 70 or 80");
    s.land = static_cast<int>(*land);
  }
  s.style = line.value("style", s.style);
  if (s.style != "island" && s.style != "continent") throw UsageError("--style must be island or continent");
  if (auto players = line.value("players")) {
    s.players.clear();
    std::istringstream list(*players);
    std::string p;
    while (std::getline(list, p, ',')) {
      const auto colon = p.find(':');
      const std::string type = p.substr(0, colon);
      int difficulty = 0;
      if (colon != std::string::npos) {
        const std::string d = p.substr(colon + 1);
        if (d.size() != 1 || d[0] < '0' || d[0] > '4')
          throw UsageError("a difficulty lies in 0 to 4 (4: the Expert), not \"" + d + "\"");
        difficulty = d[0] - '0';
      }
      if (type == "human")
        s.players.push_back({BattleMode::kHuman, difficulty});
      else if (type == "computer")
        s.players.push_back({BattleMode::kComputer, difficulty});
      else if (type == "off")
        s.players.push_back({BattleMode::kOff, difficulty});
      else
        throw UsageError("a player is human, computer or off, not \"" + type + "\"");
    }
    int on = 0;
    for (auto& pl : s.players) on += pl.playerType != BattleMode::kOff;
    if (s.players.size() > 6) throw UsageError("there are at most six players");
    if (on < 2) throw UsageError("there need to be at least 2 players that are not off");
    if (s.size <= 7 && on > 4) throw UsageError("with " + std::to_string(on) + " players the map must be at least 8x8");
  }
  return s;
}

void BattleSettings::applyTo(BattleMode& battle) const {
  battle.mapSize = size;
  battle.landSize = land;
  battle.mapStyle = style;
  battle.playerObjects = players;
  battle.mapSeed = seed;
  battle.equalLand = equalLand;
}

std::string BattleSettings::code() const {
  if (!seed) return "";
  BattleCode battle;
  battle.mapSize = size;
  battle.landSize = land;
  battle.mapStyle = style;
  battle.players = players;
  battle.seed = *seed;
  return battle.text();
}

std::string BattleSettings::describe() const {
  return std::to_string(size) + "x" + std::to_string(size) + " " + style + " " + std::to_string(land) + "%";
}

std::string BattleSettings::playerTypeOption() const {
  std::string types, difficulties;
  for (const BattleMode::PlayerObject& p : players) {
    if (!types.empty()) {
      types += ',';
      difficulties += ',';
    }
    types += p.playerType == BattleMode::kOff ? "Off" : p.playerType == BattleMode::kHuman ? "Human" : "Computer";
    difficulties += std::to_string(p.difficulty + 1);
  }
  return "option playerType=" + types + "\noption playerDifficultyLevel=" + difficulties + "\n";
}

std::string BattleSettings::playersText() const {
  std::string out;
  for (const BattleMode::PlayerObject& p : players) {
    if (!out.empty()) out += ',';
    if (p.playerType == BattleMode::kOff)
      out += "off";
    else if (p.playerType == BattleMode::kHuman)
      out += "human";
    else
      out += "computer";
    if (p.difficulty) out += ":" + std::to_string(p.difficulty);
  }
  return out;
}

}  // namespace ml
