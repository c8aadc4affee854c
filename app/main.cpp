// The one executable: the desktop game, and the headless commands for tests, the simulator, the
// benchmark and content checks.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"

#ifdef MARCHLANDS_HAS_SDL
#include "app/desktop/desktop_game.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Without a command (no words, or options only) the game is played.
  const bool optionsOnly = !args.empty() && args.front().rfind("-", 0) == 0 && args.front() != "--help" &&
                           args.front() != "-h" && args.front() != "--version";
  const std::string command = args.empty() || optionsOnly ? "play" : args.front();
  if (!args.empty() && !optionsOnly) args.erase(args.begin());
  if (command == "--version" || command == "version") {
    if (!args.empty()) {
      std::cerr << "marchlands: " << command << " takes no arguments, not \"" << args.front() << "\"\n";
      return 2;
    }
    std::cout << "marchlands " << MARCHLANDS_VERSION << "\n";
    return 0;
  }
  if (command == "help" || command == "--help" || command == "-h") {
    const ml::CommandHelp* help = args.empty() ? nullptr : ml::CommandHelp::of(args.front());
    std::cout << (help ? help->text() : ml::CommandHelp::usage());
    return 0;
  }
  if (const ml::CommandHelp* help = ml::CommandHelp::of(command); help && ml::asksForHelp(args)) {
    std::cout << help->text();
    return 0;
  }
  try {
#ifdef MARCHLANDS_HAS_SDL
    ml::registerDesktopRenderer();
    if (command == "play") return ml::runDesktopPlay(args);
    if (command == "battle") return ml::runDesktopBattle(args);
    if (command == "replay" && std::find(args.begin(), args.end(), "--check") == args.end())
      return ml::runDesktopReplay(args);
#else
    if (command == "play" || command == "battle") {
      std::cerr << "This build has no window (built without the desktop back end); here is a game played\n"
                   "by the computer instead.\n";
      return ml::runHeadlessDemo(command == "battle" ? args : std::vector<std::string>{});
    }
#endif
    if (command == "demo") return ml::runHeadlessDemo(args);
    if (command == "sim") return ml::runSimCommand(args);
    if (command == "replay") return ml::runReplayCommand(args);
    if (command == "script") return ml::runScriptCommand(args);
    if (command == "generate") return ml::runGenerateCommand(args);
    if (command == "check-levels") return ml::runCheckLevelsCommand(args);
    if (command == "campaign-curve") return ml::runCampaignCurveCommand(args);
    if (command == "bench") return ml::runBenchCommand(args);
    if (command == "duel") return ml::runDuelCommand(args);
    std::cerr << "marchlands: unknown command \"" << command << "\"\n\n" << ml::CommandHelp::usage();
    return 2;
  } catch (const ml::UsageError& e) {
    std::cerr << "marchlands " << command << ": " << e.what() << "\n(marchlands " << command
              << " --help lists its options)\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "marchlands " << command << ": " << e.what() << "\n";
    return 1;
  }
}
