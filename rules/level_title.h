#pragma once

#include <string>

namespace ml {

class ButtonControl;
class LevelBoard;

// What a level screen says of the level: its title in the top bar ("Forest Edge"; "Level 2"
// for a level without one, "Battle" for a battle) and its goal ("Take every enemy capital
// within 8 days"), shown as the level starts and kept in the game menu.
struct LevelTitle {
  static std::string title(const LevelBoard& level, int levelNumber);
  static std::string goal(const LevelBoard& level);
  // A level file's goal as the player reads it: a challenge's days are added to its words.
  static std::string goal(const std::string& words, int days);
  static void show(const LevelBoard& level, int levelNumber, ButtonControl& controls);
};

}  // namespace ml
