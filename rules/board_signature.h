#pragma once

#include <cstdint>

namespace ml {

// One number for the board as the level snapshot keeps it: every land cell and piece in registry
// order with its cell, owner and what the snapshot writes of it (a capital's money, a knight's
// strength and whether it has moved, a plant's or a building's type), the day and the team whose
// day it is. Reading it changes nothing, so a recording can mark its way with it and a replay can
// tell that it went the same way.
struct BoardSignature {
  static uint64_t ofCurrentBoard();
};

}  // namespace ml
