#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mapgen/battle_mode.h"

namespace ml {

// A code that a player cannot read back as a battle: it names what is wrong with it.
class BattleCodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A battle's settings and map seed as a short code players can share, such as
// "M1-20C-70-H23-7Q4K8": the code's format (M1), the map's edge and style (C continent,
// S islands), the land share, one letter per player slot (H human, X off, 1 to 5 a computer's
// strength, 5 the Expert) and the map seed in four letters followed by a check letter. The
// letters are those of Crockford's base 32 (no I, L, O or U), so that a code reads aloud
// without doubt; the check letter finds every single mistyped letter and every swap of two
// neighbouring ones.
struct BattleCode {
  static constexpr uint32_t kSeedLimit = 1u << 20;  // four letters of five bits

  int mapSize = 12;
  int landSize = 70;
  std::string mapStyle = "continent";
  std::vector<BattleMode::PlayerObject> players;
  uint32_t seed = 0;

  std::string text() const;
  // Reads a code as a player typed it: letters of either case, spaces around it. Throws
  // BattleCodeError with the reason when it is not a code.
  static BattleCode parse(std::string_view code);
  // The battle the configuration holds; its seed must be set.
  static BattleCode of(const BattleMode& battle);
  void applyTo(BattleMode& battle) const;

  bool operator==(const BattleCode& other) const;
};

}  // namespace ml
