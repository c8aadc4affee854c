#pragma once

#include <string>
#include <vector>

namespace ml {

// The game in a window: `play [LEVEL]` and `battle [SETTINGS]`.
int runDesktopPlay(const std::vector<std::string>& args);
int runDesktopBattle(const std::vector<std::string>& args);
// `replay FILE`: a recorded match in a window, with the replay's controls.
int runDesktopReplay(const std::vector<std::string>& args);
// Lets the headless commands render frames with the desktop renderer.
void registerDesktopRenderer();

}  // namespace ml
