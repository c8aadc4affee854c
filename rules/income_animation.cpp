#include "rules/income_animation.h"

#include "engine/engine.h"
#include "presentation/move_to.h"
#include "rules/area.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/plant.h"
#include "rules/unit.h"

namespace ml {

void IncomeAnimation::start() {
  GameBoard* board = GameBoard::gameboard.get();
  if (!board || !board->configurationShowAnimation || !board->coinTemplate) return;
  Engine& engine = Engine::current();
  GameObject* infoLayer = engine.findByName("InfoLayer");
  const int team = board->currentTeam;
  auto coin = [&](Vec3 from, Vec3 to, float delay) {
    GameObject& made = engine.instantiate(*board->coinTemplate, {from.x, from.y, 0}, infoLayer);
    if (MoveTo* move = made.get<MoveTo>()) {
      move->arrived = [] {
        if (GameBoard* b = GameBoard::gameboard.get()) b->playSound(b->audioNewArea);
      };
      move->startMoving({to.x, to.y, 0}, delay);
    }
  };
  auto at = [](const GameObject& o) { return o.position(); };
  for (const Area* a : Area::land()) {
    if (a->team != team || !a->city || Plant::findPlantWithPosition(a->cellX(), a->cellY())) continue;
    coin(at(a->gameObject()), at(a->city->gameObject()), 0);
  }
  const IngameObject* farm = board->farmTemplate ? board->farmTemplate->get<IngameObject>() : nullptr;
  const int farmIncome = farm ? farm->income : 0;
  for (IngameObject* farm : IngameObject::getIngameObjectsByName("Farm"))
    if (farm->team == team && farm->city)
      for (int j = 1; j <= farmIncome; ++j) coin(at(farm->gameObject()), at(farm->city->gameObject()), j * 0.05f);
  for (Unit* knight : Unit::getUnitsByTeam(team)) {
    const IngameObject* piece = knight->gameObject().get<IngameObject>();
    if (!piece->city) continue;
    for (int j = 1; j <= -piece->income; ++j)
      coin(at(piece->city->gameObject()), at(knight->gameObject()), 0.5f + j * 0.05f);
  }
  for (IngameObject* wall : IngameObject::getIngameObjectsByName("Wall2"))
    if (wall->team == team && wall->city)
      for (int j = 1; j <= farmIncome - 1; ++j)
        coin(at(wall->city->gameObject()), at(wall->gameObject()), 0.5f + j * 0.05f);
}

}  // namespace ml
