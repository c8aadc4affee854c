#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"
#include "app/game.h"
#include "app/script_runner.h"
#include "engine/engine.h"

namespace ml {

namespace {
FrameRenderer g_renderer = nullptr;
FrameDrawTimer g_drawTimer = nullptr;
}  // namespace

void setFrameRenderer(FrameRenderer renderer) { g_renderer = renderer; }
FrameRenderer frameRenderer() { return g_renderer; }
void setFrameDrawTimer(FrameDrawTimer timer) { g_drawTimer = timer; }
FrameDrawTimer frameDrawTimer() { return g_drawTimer; }

int runScriptCommand(const std::vector<std::string>& args) {
  CommandLine line = CommandHelp::of("script")->read(args);
  if (line.arguments().size() != 1) throw UsageError("script needs one script file: marchlands script FILE");
  const std::string path = line.arguments()[0];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "marchlands: cannot read the script " << path << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();

  Engine engine;
  GameOptions options;
  options.seed = line.number("seed", 0, (1LL << 62)).value_or(1);
  options.dataDir = line.value("data-dir", "");
  options.analyticsFile = line.value("analytics", "");
  // Watching the computer play every team, team 1 at a strength of its own if given.
  options.computersOnly = line.flag("computers");
  options.firstTeamStrength = static_cast<int>(line.number("team1-strength", 1, 5).value_or(0));
  Game::setUp(engine, options);
  ScriptRunner runner(engine, std::cout);
  if (FrameRenderer renderer = frameRenderer()) runner.render = renderer;
  try {
    Game::start(engine, "Home");
    runner.run(text.str(), path);
  } catch (const ScriptError& e) {
    std::cout.flush();
    std::cerr << e.what() << "\n";
    engine.quit();
    return 1;
  }
  engine.quit();  // as a window closes: the running match keeps its recording
  return 0;
}

}  // namespace ml
