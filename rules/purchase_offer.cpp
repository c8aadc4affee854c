#include "rules/purchase_offer.h"

#include "rules/building.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/unit.h"

namespace ml {

namespace {
const IngameObject* piece(const Ref<GameObject>& templ) { return templ ? templ->get<IngameObject>() : nullptr; }

PurchaseOffer offer(int price, int incomeChange, bool addsKnight, const City* province) {
  PurchaseOffer o;
  o.price = price;
  o.incomeChange = incomeChange;
  if (!province) return o;
  o.affordable = province->money >= price;
  o.incomeBefore = province->income;
  o.incomeAfter = province->income + incomeChange;
  const bool knights = addsKnight || !Unit::getUnitsByCity(province).empty();
  o.starves = knights && province->money - price + o.incomeAfter < 0;
  return o;
}
}  // namespace

int PurchaseOffer::farmPrice(const City* province) {
  const GameBoard* board = GameBoard::gameboard.get();
  const IngameObject* farm = board ? piece(board->farmTemplate) : nullptr;
  if (!farm) return 0;
  return farm->cost + board->addCostForEachFarm * Building::countByCity(province, BuildingType::Farm);
}

std::optional<PurchaseOffer> PurchaseOffer::knight(int level, const City* province) {
  const Unit* templ = Unit::getUnitByStrength(level, 1);
  const IngameObject* knight = templ ? templ->gameObject().get<IngameObject>() : nullptr;
  if (!knight) return std::nullopt;
  return offer(knight->cost, knight->income, true, province);
}

std::optional<PurchaseOffer> PurchaseOffer::building(BuildingType type, const City* province) {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) return std::nullopt;
  const IngameObject* templ = piece(type == BuildingType::Wall1   ? board->wall1Template
                                    : type == BuildingType::Wall2 ? board->wall2Template
                                                                  : board->farmTemplate);
  if (!templ) return std::nullopt;
  return offer(type == BuildingType::Farm ? farmPrice(province) : templ->cost, templ->income, false, province);
}

}  // namespace ml
