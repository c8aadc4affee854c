#include "rules/board_signature.h"

#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/plant.h"
#include "rules/unit.h"

namespace ml {

namespace {
struct Hash {
  uint64_t value = 14695981039346656037ull;
  Hash& add(int64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8) value = (value ^ static_cast<uint64_t>(v & 0xff)) * 1099511628211ull;
    return *this;
  }
};
}  // namespace

uint64_t BoardSignature::ofCurrentBoard() {
  Hash h;
  if (const GameBoard* board = GameBoard::gameboard.get()) h.add(board->day).add(board->currentTeam);
  for (const Area* a : Area::land()) h.add(1).add(a->cellX()).add(a->cellY()).add(a->team);
  for (const auto& ref : IngameObject::allPieces) {
    const IngameObject* piece = ref.get();
    if (!piece) continue;
    h.add(piece->cellX()).add(piece->cellY()).add(piece->team);
    if (const City* city = piece->gameObject().get<City>(); city && piece->isKind(kinds::City))
      h.add(2).add(city->money);
    else if (const Unit* unit = piece->gameObject().get<Unit>(); unit && piece->isKind(kinds::Unit))
      h.add(3).add(unit->strength).add(unit->moved);
    else if (const Plant* plant = piece->gameObject().get<Plant>(); plant && piece->isKind(kinds::Plant))
      h.add(4).add(static_cast<int>(plant->type));
    else if (const Building* b = piece->gameObject().get<Building>(); b && piece->isKind(kinds::Building))
      h.add(5).add(static_cast<int>(b->type));
  }
  return h.value;
}

}  // namespace ml
