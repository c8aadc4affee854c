#include "board/data_manager.h"

#include "board/game_board.h"
#include "platform/engine.h"

namespace ml {

void DataManager::wake() { dataManager = this; }

void DataManager::start() {
  LoadLevel();
  if (GameBoard* board = GameBoard::gameboard.get(); board && board->mapId == 0) board->mapId = 1;
}

std::vector<int>& DataManager::getCompletedLevelsListByMap(int map) {
  if (map == 1) return Map1completedLevel;
  if (map == 2) return Map2completedLevel;
  return Map3completedLevel;
}

int DataManager::getCurrentLevelIdByMap(int map) const {
  if (map == 1) return Map1currentLevelId;
  if (map == 2) return Map2currentLevelId;
  return Map3currentLevelId;
}

void DataManager::setCurrentLevelIdByMap(int map, int cur) {
  if (map == 1) Map1currentLevelId = cur;
  else if (map == 2) Map2currentLevelId = cur;
  else Map3currentLevelId = cur;
}

void DataManager::addCompletedLevel(int map, int level) { getCompletedLevelsListByMap(map).push_back(level); }

void DataManager::clearCompletedLevel(int map) { getCompletedLevelsListByMap(map).clear(); }

}  // namespace ml

namespace ml {
// Reading and writing the progress file comes with the file codec.
void DataManager::LoadLevel() {}
void DataManager::SaveLevel() {}
}  // namespace ml
