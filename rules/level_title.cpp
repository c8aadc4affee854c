#include "rules/level_title.h"

#include <cstdlib>
#include <utility>

#include "engine/engine.h"
#include "presentation/fade_in_script.h"
#include "rules/button_control.h"
#include "rules/level_board.h"

namespace ml {

namespace {
// A text longer than a line of the game menu holds at a readable size, parted at the space
// nearest its middle (a short one stays whole on the first line).
std::pair<std::string, std::string> twoLines(const std::string& text) {
  constexpr std::size_t kLongestLine = 40;
  if (text.size() <= kLongestLine) return {text, ""};
  std::size_t cut = std::string::npos;
  for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
    if (cut == std::string::npos || std::abs(static_cast<long>(i) - static_cast<long>(text.size() / 2)) <
                                        std::abs(static_cast<long>(cut) - static_cast<long>(text.size() / 2)))
      cut = i;
  if (cut == std::string::npos) return {text, ""};
  return {text.substr(0, cut), text.substr(cut + 1)};
}
}  // namespace

std::string LevelTitle::title(const LevelBoard& level, int n) {
  if (!level.title.empty()) return level.title;
  if (level.isBattleScene) return "Battle";
  return n >= 100 ? "Special level " + std::to_string(n - 99) : "Level " + std::to_string(n);
}

std::string LevelTitle::goal(const LevelBoard& level) {
  if (level.isBattleScene && level.goal.empty()) return "Be the last side standing";
  return goal(level.goal, level.goalDays);
}

std::string LevelTitle::goal(const std::string& words, int days) {
  if (words.empty() || days <= 0) return words;
  return words + " within " + std::to_string(days) + (days == 1 ? " day" : " days");
}

void LevelTitle::show(const LevelBoard& level, int n, ButtonControl& controls) {
  ButtonControl::setText(controls.levelNameText, title(level, n));
  const std::string g = goal(level);
  const auto [first, second] = twoLines(g.empty() ? "" : "Goal: " + g);
  ButtonControl::setText(controls.levelGoalText, first);
  ButtonControl::setText(controls.levelGoalMore, second);
  ButtonControl::setText(controls.goalBanner, g);
  GameObject* banner = controls.goalBanner.get();
  if (!banner) return;
  banner->setActive(!g.empty());
  if (FadeOutScript* fade = banner->get<FadeOutScript>(); fade && !g.empty())
    fade->startFading([banner = Ref<GameObject>(banner)] { ButtonControl::show(banner, false); });
}

}  // namespace ml
