#include "rules/plant.h"

#include "engine/engine.h"
#include "rules/area.h"
#include "rules/city.h"
#include "rules/defence_rule.h"
#include "rules/field.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/tutorial.h"

namespace ml {

Plant* Plant::newPlant(int x, int y, int team, City* city, PlantType type, bool spareKnights) {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board || !board->tilemapFloor) return nullptr;
  if (board->tilemapFloor->param(x, y, "notBuildable")) return nullptr;
  const bool gravestone = type == PlantType::Gravestone;
  const GameObject* templ = gravestone ? board->gravestoneTemplate.get() : board->bushTemplate.get();
  if (!templ) return nullptr;
  Engine& engine = Engine::current();
  GameObject* parent = engine.findByKind("IngameObjectsParent");
  const float z = parent ? parent->position().z : 0;
  GameObject& made = engine.instantiate(*templ, {static_cast<float>(x), static_cast<float>(y), z}, parent);
  IngameObject* piece = made.get<IngameObject>();
  if (gravestone)
    piece->updateIngameObject(x, y, board->gravestoneBrush, -1, 0, city, true, spareKnights);
  else
    piece->updateIngameObject(x, y, -1, board->bushBrush, 0, city, true, spareKnights);
  Plant* plant = made.get<Plant>();
  plant->team = team == 0 ? 1 : team;
  return plant;
}

namespace {
const SceneStateReset resetPlants{&Plant::resetRegistry};
}  // namespace

Plant* Plant::findPlantWithPosition(int x, int y) {
  return plants_.find([&](const Plant& plant) {
    const Vec3 p = plant.gameObject().position();
    return p.x == static_cast<float>(x) && p.y == static_cast<float>(y);
  });
}

std::vector<Plant*> Plant::getAllPlants() {
  std::vector<Plant*> out;
  plants_.forEach([&](Plant* plant) { out.push_back(plant); });
  return out;
}

void Plant::killPlant() {
  if (IngameObject* piece = gameObject().get<IngameObject>()) piece->killIngameObject(true);
}

void Plant::start() {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board || board->configureGame) return;
  team = board->currentTeam;
  if (type == PlantType::Bush) board->playSound(board->audioPlant);
  const Cell cell = cellOf(gameObject().position());
  const Area* area = Area::getAreaWithPosition(cell.x, cell.y);
  if (area && area->city && !board->computer) City::showIncomeInfo(cell.x, cell.y, -1, "income");
}

void Plant::growPlants(int team) {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  std::vector<Ref<Plant>> plants;
  for (Plant* p : getAllPlants()) plants.emplace_back(p);
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (auto& ref : plants) {
    Plant* plant = ref.get();
    if (!plant) continue;
    IngameObject* piece = plant->gameObject().get<IngameObject>();
    const Cell cell = cellOf(plant->gameObject().position());
    if (plant->type == PlantType::Gravestone) {
      if (plant->team != team) continue;
      // The gravestone's burden stays with its province; the bush's is added on top.
      piece->incomeAdded = false;
      Area::noteChangeAt(cell.x, cell.y);
      if (board->tilemapObjects) board->tilemapObjects->setTile(cell.x, cell.y, -1, board->bushBrush);
      if (Plant* bush = newPlant(cell.x, cell.y, team, piece->city.get(), PlantType::Bush))
        bush->gameObject().get<IngameObject>()->incomeAdded = true;
    } else if (team == 1) {
      if (Random::global().range(0, board->newBushProbability) != 1) continue;
      std::vector<Cell> free;
      for (int i = 0; i < 4; ++i) {
        const int nx = cell.x + dx[i], ny = cell.y + dy[i];
        if (DefenceRule::isMoveable(nx, ny, 0, 0, false, false, false, false) && !findPlantWithPosition(nx, ny))
          free.push_back({nx, ny});
      }
      if (free.empty()) continue;
      const Cell target = free[static_cast<size_t>(Random::global().range(0, static_cast<int>(free.size())))];
      const Area* land = Area::getAreaWithPosition(target.x, target.y);
      newPlant(target.x, target.y, plant->team, land ? land->city.get() : nullptr, PlantType::Bush);
    }
  }
  if (board->tilemapObjects) board->tilemapObjects->refresh();
}

void Plant::destroyed() {
  plants_.remove(this);
  Engine& engine = gameObject().engine();
  GameBoard* board = GameBoard::gameboard.get();
  if (engine.quitting() || engine.unloadingScene() || !board || board->quitting || board->gameOver) return;
  if (type != PlantType::Bush || board->computer || board->configureGame) return;
  const Cell cell = cellOf(gameObject().position());
  const Area* area = Area::getAreaWithPosition(cell.x, cell.y);
  if (!area || !area->city) return;
  Tutorial::trigger(Tutorial::Trigger::KillBush);
  City::showIncomeInfo(cell.x, cell.y, 1, "income");
  board->playSound(board->audioNewArea);
}

}  // namespace ml
