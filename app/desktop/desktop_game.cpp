#include "app/desktop/desktop_game.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/command_help.h"
#include "app/commands/commands.h"
#include "app/desktop/system_opener.h"
#include "app/game.h"
#include "app/log_file.h"
#include "app/play_start.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_viewer.h"
#include "backends/sdl/desktop.h"
#include "backends/sdl/offscreen.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "formats/content_file.h"

namespace ml {

namespace {
// The player's progress lives where the desktop keeps applications' data.
std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/marchlands";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/marchlands";
  return "";
}

// MARCHLANDS_ECHO_LOG=1 echoes every line of the game's log to standard error (debugging, and
// tools/window-cost, which times the first frame by its line).
void echoLogWhenAsked(Engine& engine) {
  if (const char* echo = std::getenv("MARCHLANDS_ECHO_LOG"); echo && *echo && std::string(echo) != "0")
    engine.log().setEcho(true);
}

bool renderFrame(const std::string& path, int width, int height, std::string* error) {
  return renderToPng(Engine::current(), path, width, height, error);
}

double timeFrameDrawing(int width, int height, int frames) {
  std::string error;
  auto renderer = OffscreenRenderer::create(width, height, {}, &error);
  if (!renderer) return -1;
  Engine& engine = Engine::current();
  renderer->draw(engine);  // the first frame draws every picture once
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    renderer->draw(engine);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// `play [LEVEL]` or `battle [SETTINGS]` in a window.
int runDesktopGame(const std::string& command, const std::vector<std::string>& args) {
  Engine engine;
  PlayStart play;
  try {
    play = PlayStart::setUp(engine, command, args, defaultDataDir());
  } catch (const ContentError& e) {
    std::cerr << "marchlands: " << e.what() << "\n";
    return 2;
  }
  engine.services().links.systemOpener = openWithSystem;
  keepProblemsInLogFile(engine.log(), engine.services().files.dataFolder());
  echoLogWhenAsked(engine);
  DesktopOptions window;
  play.start(engine);
  return runDesktop(engine, window);
}
}  // namespace

void registerDesktopRenderer() {
  setFrameRenderer(renderFrame);
  setFrameDrawTimer(timeFrameDrawing);
}

int runDesktopPlay(const std::vector<std::string>& args) { return runDesktopGame("play", args); }

int runDesktopBattle(const std::vector<std::string>& args) { return runDesktopGame("battle", args); }

int runDesktopReplay(const std::vector<std::string>& args) {
  CommandLine line = CommandHelp::of("replay")->read(args);
  if (line.arguments().size() != 1) throw UsageError("replay needs one recording: marchlands replay FILE [--check]");
  std::shared_ptr<ReplayFile> replay;
  try {
    replay = std::make_shared<ReplayFile>(ReplayFile::load(line.arguments()[0]));
  } catch (const ReplayError& e) {
    std::cerr << "marchlands: " << e.what() << "\n";
    return 2;
  }
  Engine engine;
  GameOptions options = replayOptions(*replay);
  options.dataDir = defaultDataDir();  // closing the replay opens the player's own menu
  Game::setUp(engine, options);
  DesktopOptions window;
  window.width = static_cast<int>(replay->screen.x);
  window.height = static_cast<int>(replay->screen.y);
  engine.services().links.systemOpener = openWithSystem;
  echoLogWhenAsked(engine);
  Game::start(engine, "Home");
  ReplayViewer::open(engine, replay);
  return runDesktop(engine, window);
}

}  // namespace ml
