#include "board/save_level.h"

#include <optional>

#include "board/level_data.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace ml {

namespace {
std::optional<LevelData>& storedSnapshot() {
  static std::optional<LevelData> stored;
  return stored;
}
}  // namespace

void SaveLevel::wake() { saveLevelObj = this; }

void SaveLevel::saveLevel() { storedSnapshot() = LevelData::ofCurrentBoard(); }

void SaveLevel::clearLevel() { storedSnapshot() = LevelData{}; }

void SaveLevel::LoadLevel() {
  if (!storedSnapshot()) {
    logError("Save file not found in " + Engine::current().services().files.path("/currentLevel.sav"));
    return;
  }
  storedSnapshot()->load();
}

int SaveLevel::GetLevelId() const { return storedSnapshot() ? storedSnapshot()->levelId : 0; }
int SaveLevel::GetMapId() const { return storedSnapshot() ? storedSnapshot()->mapId : 0; }

}  // namespace ml
