#include "rules/level_title.h"

#include "engine/engine.h"
#include "presentation/fade_in_script.h"
#include "rules/button_control.h"
#include "rules/level_board.h"

namespace ml {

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
  ButtonControl::setText(controls.levelGoalText, g.empty() ? "" : "Goal: " + g);
  ButtonControl::setText(controls.goalBanner, g);
  GameObject* banner = controls.goalBanner.get();
  if (!banner) return;
  banner->setActive(!g.empty());
  if (FadeOutScript* fade = banner->get<FadeOutScript>(); fade && !g.empty())
    fade->startFading([banner = Ref<GameObject>(banner)] { ButtonControl::show(banner, false); });
}

}  // namespace ml
