#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapgen/battle_mode.h"

namespace ml {

class CommandLine;

// The settings of a battle as the command line gives them: --size 6..20 (even), --land 50..80
// (in steps of 10), --style island|continent, --players human,computer:2,off,... (two to six
// players; a computer's difficulty 0..4 after the colon, 4 the Expert), or all of them and the map's seed as a
// shared code: --code M1-20C-70-H23-7Q4K8.
struct BattleSettings {
  int size = 12;
  int land = 70;
  std::string style = "continent";
  std::vector<BattleMode::PlayerObject> players{
      {BattleMode::kHuman, 0}, {BattleMode::kComputer, 1}, {BattleMode::kComputer, 1}};
  std::optional<uint32_t> seed;  // the map's seed of a battle given as a code
  bool equalLand = false;        // --equal-land: no computer starts with more land than the others

  static BattleSettings fromCommandLine(const CommandLine& line);
  void applyTo(BattleMode& battle) const;
  std::string describe() const;
  // The shared code of a battle with a seed; empty without one.
  std::string code() const;
  // The level-file option line that keeps the players' types with a kept map.
  std::string playerTypeOption() const;
  // The players as --players takes them: "human,computer:2,off".
  std::string playersText() const;
};

}  // namespace ml
