#include "app/desktop/desktop_game.h"

#include <iostream>

#include "app/commands/commands.h"

namespace ml {

int runDesktopPlay(const std::vector<std::string>& args) {
  std::cerr << "The window is not built yet; here is a game played by the computer instead.\n";
  (void)args;
  return runHeadlessDemo({});
}

int runDesktopBattle(const std::vector<std::string>& args) {
  std::cerr << "The window is not built yet; here is a game played by the computer instead.\n";
  return runHeadlessDemo(args);
}

void registerDesktopRenderer() {}

}  // namespace ml
