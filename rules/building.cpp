#include "rules/building.h"

#include "engine/engine.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/tutorial.h"

namespace ml {

namespace {
const SceneStateReset resetLastBuilding{[] { Building::lastBuildingCreated.reset(); }};
}

int Building::getMaintenance() const { return -gameObject().get<IngameObject>()->income; }
int Building::getCost() const { return gameObject().get<IngameObject>()->cost; }

int Building::getBrushId(BuildingType type, int team) {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) return 0;
  const GameBoard::TeamObject* teamObject = board->teamObject(team);
  if (type == BuildingType::Wall1) return teamObject ? teamObject->wall1BrushId : board->wall1BrushIdNone;
  if (type == BuildingType::Wall2) return teamObject ? teamObject->wall2BrushId : board->wall2BrushIdNone;
  return 0;
}

Building* Building::newBuilding(BuildingType type, int team, int x, int y, City* city, bool payForIt,
                                bool drawNewTile) {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board) return nullptr;
  const GameObject* templ = type == BuildingType::Wall1   ? board->wall1Template.get()
                            : type == BuildingType::Wall2 ? board->wall2Template.get()
                                                          : board->farmTemplate.get();
  if (!templ) {
    logError("No building of the key \"" + std::string(buildingTypeName(type)) + "\"");
    return nullptr;
  }
  Engine& engine = Engine::current();
  GameObject* parent = engine.findByKind("IngameObjectsParent");
  const float z = parent ? parent->position().z : 0;
  GameObject& made = engine.instantiate(*templ, {static_cast<float>(x), static_cast<float>(y), z}, parent);
  IngameObject* piece = made.get<IngameObject>();
  int extraPrice = 0;
  if (type == BuildingType::Farm) {
    const int farms = countByCity(city, BuildingType::Farm);
    piece->updateIngameObject(x, y, -1, board->farmBrush, team, city, drawNewTile);
    if (!board->computer && city) {
      City::showIncomeInfo(x, y, piece->income, "income");
      board->playSound(board->audioNewArea);
    }
    extraPrice = farms * board->addCostForEachFarm;
    if (team == 1 && !board->configureGame) Tutorial::trigger(Tutorial::Trigger::BuyFarm);
  } else {
    piece->updateIngameObject(x, y, -1, getBrushId(type, team), team, city, true);
    if (type == BuildingType::Wall2 && !board->computer && city) City::showIncomeInfo(x, y, piece->income, "income");
    if (team == 1 && !board->configureGame) Tutorial::trigger(Tutorial::Trigger::BuyWall);
  }
  made.setName(templ->name());
  if (city && payForIt) {
    if (team >= 1 && team <= 6) {
      auto& bought = board->purchases[static_cast<size_t>(team)];
      ++(type == BuildingType::Farm ? bought.farms : bought.walls);
    }
    const int price = piece->cost + extraPrice;
    city->addMoney(-price);
    if (!board->computer) {
      City::showIncomeInfo(city->cellX(), city->cellY(), -price, "money");
      board->playSound(board->audioBuild);
    }
  }
  return made.get<Building>();
}

Routine Building::newBuildingWithAnimation(BuildingType type, int team, int x, int y, City* city, bool payForIt,
                                           bool drawNewTile) {
  lastBuildingCreated = newBuilding(type, team, x, y, city, payForIt, drawNewTile);
  Engine& engine = Engine::current();
  if (const GameBoard* board = GameBoard::gameboard.get(); board && board->createAnimation)
    engine.instantiate(*board->createAnimation, {static_cast<float>(x), static_cast<float>(y), 0},
                       engine.findByName("InfoLayer"));
  for (int frame = 0; frame < 20; ++frame) {
    logLine("Animation exists");
    co_await nextFrame();
  }
  logLine("Animation end");
}

namespace {
const SceneStateReset resetBuildings{&Building::resetRegistry};

bool ofProvince(const Building& b, const City* city, BuildingType type) {
  const IngameObject* piece = b.gameObject().get<IngameObject>();
  return b.type == type && piece && piece->city.refersTo(city);
}
}  // namespace

std::vector<Building*> Building::getBuildingsByCity(const City* city, BuildingType type) {
  std::vector<Building*> out;
  buildings_.forEach([&](Building* b) {
    if (ofProvince(*b, city, type)) out.push_back(b);
  });
  return out;
}

int Building::countByCity(const City* city, BuildingType type) {
  int count = 0;
  buildings_.forEach([&](const Building* b) { count += ofProvince(*b, city, type); });
  return count;
}

}  // namespace ml
