#include "board/save_level.h"

#include "platform/engine.h"
#include "platform/services.h"

namespace ml {

void SaveLevel::wake() { saveLevelObj = this; }

void SaveLevel::saveLevel() { stored_ = LevelData::ofCurrentBoard(); }

void SaveLevel::clearLevel() { stored_ = LevelData{}; }

void SaveLevel::LoadLevel() {
  if (!stored_) {
    logError("Save file not found in " + Engine::current().services().files.path("/currentLevel.sav"));
    return;
  }
  stored_->load();
}

int SaveLevel::GetLevelId() const { return stored_ ? stored_->levelId : 0; }
int SaveLevel::GetMapId() const { return stored_ ? stored_->mapId : 0; }

}  // namespace ml
