#pragma once

#include "engine/ui_layout.h"

namespace ml {

class GameObject;
class MatchHistory;

// Three small charts of a match, side by side: each team's land, income and knights day by day,
// under their titles, with the days they span. Drawn by the draw list (Chart); shown on the end
// screen and over a replay.
struct MatchCharts {
  static constexpr float kWidth = 330, kHeight = 118;
  // Builds the charts as the element "MatchCharts" under `parent`, empty.
  static GameObject& build(GameObject* parent, const ui::Place& place);
  // Fills them from the match's history (none: empty charts).
  static void fill(GameObject& charts, const MatchHistory* history);
};

}  // namespace ml
