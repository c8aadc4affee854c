#include "rules/level_in_progress.h"

#include "engine/engine.h"
#include "rules/data_manager.h"
#include "rules/level_snapshot.h"

namespace ml {

namespace {
// The snapshot's level id of a battle.
constexpr int kBattleLevelId = 1000;
}  // namespace

std::optional<LevelInProgress> LevelInProgress::find(const Engine& engine) {
  const LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get();
  const auto data = snapshot ? snapshot->stored() : std::nullopt;
  if (!data || data->mapobjects.empty()) return std::nullopt;
  LevelInProgress level;
  level.day = data->day;
  level.battle = data->levelId == kBattleLevelId;
  if (level.battle) {
    if (data->floor.empty()) return std::nullopt;  // a battle of an older game kept no board
    level.scene = "BattleLevel";
    level.title = "Battle";
  } else {
    level.scene = !data->levelName.empty()
                      ? data->levelName
                      : "Map" + std::to_string(data->mapId) + "Level" + std::to_string(data->levelId);
    level.title = data->levelTitle.empty() ? "Level " + std::to_string(data->levelId) : data->levelTitle;
  }
  if (!engine.hasScene(level.scene)) return std::nullopt;
  return level;
}

bool LevelInProgress::resume(Engine& engine) {
  const auto level = find(engine);
  if (!level) return false;
  if (level->battle) {
    LevelSnapshot& snapshot = *LevelSnapshot::levelSnapshot;
    snapshot.battleToResume = snapshot.stored();
    snapshot.battleCode.readFile();  // to play it again on its map
  }
  engine.loadScene(level->scene);
  return true;
}

void LevelInProgress::discard() {
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) snapshot->clear();
}

std::string LevelInProgress::description() const { return title + ", day " + std::to_string(day + 1); }

}  // namespace ml
