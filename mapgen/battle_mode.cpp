#include "mapgen/battle_mode.h"

#include "mapgen/map_builder.h"

namespace ml {

void BattleMode::wake() { battleMode = this; }

void BattleMode::AddPlayer(int type, int difficulty) { playerObjects.push_back({type, difficulty}); }

void BattleMode::GenerateMap() {
  if (MapBuilder* builder = MapBuilder::mapBuilder.get()) builder->BuildMap();
}

}  // namespace ml
