#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/part.h"
#include "engine/ref.h"

namespace ml {

// The battle-mode configuration: the settings of the battle to generate. One lives for the
// whole run of the game and keeps the settings of the last battle.
class BattleMode : public PartOf<BattleMode> {
 public:
  // One player slot; slot i (from 1) plays team i.
  struct PlayerObject {
    int playerType = 0;  // 0 = off, 1 = human, 2 = computer
    int difficulty = 0;  // 0 (weakest) to 3, and 4 the Expert
  };
  static constexpr int kOff = 0;
  static constexpr int kHuman = 1;
  static constexpr int kComputer = 2;

  static inline Ref<BattleMode> battleMode;

  int mapSize = -1;      // edge of the square map; -1 until a battle is set up
  int landSize = -1;     // land share in percent
  std::string mapStyle;  // "island" or "continent"
  std::vector<PlayerObject> playerObjects;
  // The seed of a battle that can be shared as a code: the game's random source starts from it
  // when the map is drawn, so the same code gives the same map and the same opponents. None:
  // the map follows the random source as it stands.
  std::optional<uint32_t> mapSeed;
  // Every team starts with the same share of land: stronger computers get no head start (to
  // measure computers against each other by their play alone).
  bool equalLand = false;

  void wake() override;

  void addPlayer(int type, int difficulty);
  // Draws the battle map into the scene's layers (from the map seed, when there is one).
  void generateMap();
  // Hands the players to the battle level's configuration: one entry per slot (team numbers are
  // slot numbers), the level's player types and difficulties 1 to 5.
  void setConfigToLevelBoard() const;
};

}  // namespace ml
