#pragma once

namespace ml {

class Engine;

// The screen controls of a level: the top bar with the province's money and income, the buy rows,
// the detail panel, the day's end, undo, the game menu, the land-share overview and the
// overlays of the turn cycle. Creates the ButtonControl that owns them and wires the board's
// screen elements.
void buildLevelControls(Engine& engine);

}  // namespace ml
