#include "app/scenes/match_charts.h"

#include <string>

#include "app/scenes/ui_builder.h"
#include "engine/ui.h"
#include "rules/match_history.h"

namespace ml {

namespace {
constexpr const char* kTitles[] = {"Land", "Income", "Knights"};
constexpr float kChartWidth = 100, kChartHeight = 64, kGap = 15;
}  // namespace

GameObject& MatchCharts::build(GameObject* parent, const ui::Place& place) {
  GameObject& box = ui::element(parent, "MatchCharts", place, false);
  for (int i = 0; i < 3; ++i) {
    const float x = i * (kChartWidth + kGap);
    ui::text(&box, std::string(kTitles[i]) + "Title", ui::topLeft({x, 0}, {kChartWidth, 20}), kTitles[i], 14);
    GameObject& chart =
        ui::element(&box, std::string(kTitles[i]) + "Chart", ui::topLeft({x, 24}, {kChartWidth, kChartHeight}), false);
    chart.add<Chart>();
  }
  ui::text(&box, "ChartDays", ui::topLeft({0, 24 + kChartHeight + 6}, {kWidth, 18}), "", 12);
  return box;
}

void MatchCharts::fill(GameObject& charts, const MatchHistory* history) {
  for (int i = 0; i < 3; ++i) {
    GameObject* o = charts.findChild(std::string(kTitles[i]) + "Chart");
    Chart* chart = o ? o->get<Chart>() : nullptr;
    if (!chart) continue;
    chart->series.clear();
    if (!history) continue;
    for (int team : history->teams()) {
      Chart::Series s;
      s.team = team;
      for (const MatchHistory::Sample& sample : history->samples()) {
        const auto& values = i == 0 ? sample.land : i == 1 ? sample.income : sample.knights;
        s.values.push_back(static_cast<float>(values[static_cast<size_t>(team)]));
      }
      chart->series.push_back(std::move(s));
    }
  }
  if (GameObject* days = charts.findChild("ChartDays"))
    if (Label* label = days->get<Label>()) {
      const auto& samples = history ? history->samples() : std::vector<MatchHistory::Sample>{};
      // Counted as the top bar counts them: the first day is day 1.
      label->text = samples.empty() ? ""
                                    : "Day " + std::to_string(samples.front().day + 1) + " to " +
                                          std::to_string(samples.back().day + 1);
    }
}

}  // namespace ml
