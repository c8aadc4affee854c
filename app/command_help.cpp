#include "app/command_help.h"

#include <algorithm>
#include <sstream>

namespace ml {

namespace {
using Option = CommandHelp::Option;

const Option kSeed{"seed", "N", "the seed: the same seed and the same input give the same game"};
const Option kDataDir{"data-dir", "DIR", "the folder of the progress and of the running level"};
const Option kAnalytics{"analytics", "FILE", "also append the game's analytics events to FILE as JSON lines"};
const Option kSize{"size", "N", "the map's side in cells: 6 to 20, even (12)"};
const Option kLand{"land", "N", "the share of land in percent: 50, 60, 70 or 80 (70)"};
const Option kStyle{"style", "STYLE", "island or continent (continent)"};
const Option kPlayers{"players", "LIST",
                      "two to six players, separated by commas: human, computer:D (D the computer's strength, "
                      "0 the weakest to 3 the strongest, 4 the Expert, who looks ahead) or off; at least two not off"};
const Option kCode{"code", "CODE", "a shared battle code (M1-20C-70-H23-7Q4K8): the whole battle, map and players"};
const Option kEqualLand{"equal-land", "", "every team starts with the same land (no head start for strong computers)"};
const Option kAssets{"assets", "DIR", "the content folder (the game's own by default)"};
const Option kSeeds{"seeds", "N", "play seeds 1 to N"};
const Option kJobs{"jobs", "N", "matches played at once, each in a process of its own"};

const std::vector<CommandHelp> kCommands = {
    {"play",
     "[LEVEL]",
     "the game in a window: the main menu, or a level (a name such as Map1Level1, or a .level file)",
     {kSeed, kDataDir, kAnalytics}},
    {"battle", "", "a battle in a window", {kSeed, kDataDir, kAnalytics, kSize, kLand, kStyle, kPlayers, kCode}},
    {"sim",
     "",
     "a match of computer players (a human slot plays as a computer), printed when it ends",
     {{"level", "FILE|NAME", "the level to play: a level's name or a .level file"},
      {"battle", "", "play a generated battle instead (--size, --land, --style, --players or --code)"},
      {"days", "N", "stop after N rounds of days (500)"},
      {"team1-strength", "N",
       "team 1 plays as a computer of this strength: 1 the weakest to 4 the strongest, 5 the Expert"},
      {"json", "", "print the result as one JSON object"},
      {"check", "", "check the provinces' invariants after every change"},
      {"dump", "", "print the final state as the script's dump does"},
      kSeed,
      kDataDir,
      kSize,
      kLand,
      kStyle,
      kPlayers,
      kCode,
      kEqualLand}},
    {"script",
     "FILE",
     "drives a session from a script (docs/headless.md)",
     {kSeed,
      kDataDir,
      kAnalytics,
      {"computers", "", "the computer plays every team (to watch its session through dumps)"},
      {"team1-strength", "N", "with --computers, team 1's strength: 1 the weakest to 4 the strongest, 5 the Expert"}}},
    {"replay",
     "FILE",
     "plays a recorded match (lastMatch.replay in the data folder) in a window, to pause, step and wind back",
     {{"check", "", "play it headless instead and compare every day and the end with the recording"}}},
    {"generate",
     "",
     "prints a generated battle map as a level file",
     {kSeed,
      kSize,
      kLand,
      kStyle,
      kPlayers,
      kCode,
      {"from-level", "FILE", "draw the base of a generated level again, from its \"made\" record"}}},
    {"check-levels",
     "",
     "checks all content and proves every campaign level by play",
     {kAssets,
      kSeeds,
      {"days", "N", "the longest match, in rounds of days (200)"},
      kJobs,
      {"only", "NAME,...", "only these levels"},
      {"full", "", "seeds 1 to 40 (the quick set: 1 to 10)"},
      {"no-play", "", "check the content only"}}},
    {"campaign-curve",
     "",
     "the win rates of the levels for computers of three strengths",
     {kAssets,
      kSeeds,
      {"days", "N", "the longest match, in rounds of days"},
      kJobs,
      {"out", "FILE", "write the table there (Markdown) instead of to the standard output"}}},
    {"duel",
     "",
     "two computer strengths against each other on two-team battles with equal land, each map played in "
     "both orders: the table of the strong one's wins",
     {{"strong", "N", "the strength measured: 1 the weakest to 4 the strongest, 5 the Expert (5)"},
      {"weak", "N", "the strength it plays against (4)"},
      {"seeds", "N", "maps of N seeds, each played twice (200)"},
      {"first-seed", "N", "the first of the seeds (1)"},
      {"sizes", "N,...", "the map sizes, each a table row with each style (12,20)"},
      {"styles", "STYLE,...", "island, continent or both (continent,island)"},
      {"land", "N", "the share of land in percent: 50, 60, 70 or 80 (70)"},
      {"days", "N", "a match that lasts longer is a draw (200)"},
      kJobs}},
    {"bench",
     "",
     "the performance suite and the fingerprint of its matches",
     {kSeed, {"quick", "", "the short suite"}}},
    {"demo",
     "",
     "a battle of computer players without a window, its board printed every few rounds",
     {kSeed, kSize, kLand, kStyle, kPlayers, {"days", "N", "stop after N rounds of days"}}},
};
// "  --days N              stop after N rounds": the text in a column of its own, broken
// between words to fit 80 columns.
std::string columns(const std::string& left, const std::string& text) {
  constexpr size_t kColumn = 24, kWidth = 80;
  std::string out, line = "  " + left;
  line += std::string(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
  std::istringstream words(text);
  std::string word;
  bool first = true;
  while (words >> word) {
    if (!first && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line = std::string(kColumn, ' ');
      first = true;
    }
    line += (first ? "" : " ") + word;
    first = false;
  }
  return out + line + "\n";
}
}  // namespace

CommandLine CommandHelp::read(const std::vector<std::string>& words) const {
  std::vector<std::string> values, flags;
  for (const Option& o : options) (o.value.empty() ? flags : values).push_back(o.name);
  return CommandLine(words, values, flags);
}

std::string CommandHelp::text() const {
  std::ostringstream out;
  out << "usage: marchlands " << name << (arguments.empty() ? "" : " " + arguments) << " [OPTIONS]\n\n  " << summary
      << "\n";
  if (!options.empty()) out << "\n";
  for (const Option& o : options) out << columns("--" + o.name + (o.value.empty() ? "" : " " + o.value), o.text);
  return out.str();
}

const std::vector<CommandHelp>& CommandHelp::all() { return kCommands; }

const CommandHelp* CommandHelp::of(std::string_view command) {
  for (const CommandHelp& c : kCommands)
    if (c.name == command) return &c;
  return nullptr;
}

std::string CommandHelp::usage() {
  std::ostringstream out;
  out << "usage: marchlands [COMMAND] [OPTIONS]\n\n";
  for (const CommandHelp& c : kCommands)
    out << columns(c.name + (c.arguments.empty() ? "" : " " + c.arguments), c.summary);
  out << "\n  Without a command: play. marchlands COMMAND --help lists a command's options;\n"
         "  marchlands --version prints the version.\n";
  return out.str();
}

bool asksForHelp(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [](const std::string& w) { return w == "--help" || w == "-h"; });
}

}  // namespace ml
