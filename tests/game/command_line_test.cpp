// The executable's command line as a player or a level designer meets it: help for every
// command, the version, and mistakes that say what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/command_help.h"
#include "support/temp_folder.h"

namespace ml::test {
namespace {

struct Outcome {
  std::string output;  // the standard output and error together
  int exitCode = -1;
};

Outcome marchlands(const std::string& words) {
  Outcome run;
  std::FILE* process = ::popen((std::string(MARCHLANDS_BINARY) + " " + words + " 2>&1").c_str(), "r");
  if (!process) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, process)) run.output += buffer;
  const int status = ::pclose(process);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The words of a text, one space apart, as a text broken into lines reads.
std::string flat(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  return out;
}

TEST(CommandLine, EveryCommandPrintsItsOptionsForHelp) {
  for (const CommandHelp& command : CommandHelp::all()) {
    SCOPED_TRACE(command.name);
    for (const char* ask : {" --help", " -h"}) {
      const Outcome help = marchlands(command.name + ask);
      EXPECT_EQ(help.exitCode, 0);
      EXPECT_EQ(help.output.rfind("usage: marchlands " + command.name, 0), 0u) << help.output;
      for (const CommandHelp::Option& option : command.options)
        EXPECT_NE(help.output.find("--" + option.name), std::string::npos) << option.name;
    }
  }
  EXPECT_EQ(marchlands("help sim").output, marchlands("sim --help").output);
  const Outcome overview = marchlands("--help");
  EXPECT_EQ(overview.exitCode, 0);
  for (const CommandHelp& command : CommandHelp::all())
    EXPECT_NE(overview.output.find("  " + command.name), std::string::npos);
}

TEST(CommandLine, TheVersionAndTheComputersStrengthsAreStated) {
  const Outcome version = marchlands("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("marchlands ", 0), 0u);
  EXPECT_NE(version.output.find('.'), std::string::npos) << version.output;
  EXPECT_NE(flat(marchlands("battle --help").output)
                .find("computer:D (D the computer's strength, 0 the weakest to 3 the strongest, 4 the Expert"),
            std::string::npos);
  EXPECT_NE(flat(marchlands("sim --help").output).find("strength: 1 the weakest to 4 the strongest, 5 the Expert"),
            std::string::npos);
}

TEST(CommandLine, MistakesSayWhatIsWrong) {
  TempFolder folder;
  const std::string noTeams = folder.file("empty.level");
  std::ofstream(noTeams) << "grid Floor\n...\nend\ngrid Area\n...\nend\ngrid Objects\n...\nend\n";
  const std::string script = folder.file("empty.script");
  std::ofstream(script) << "load level " << noTeams << "\n";
  const struct {
    std::string words;
    std::string said;
    int exitCode = 2;  // a wrong command line; a script stops at its line with 1
  } cases[] = {
      {"sim --frob", "unknown option --frob"},
      {"sim --battle --players human", "there need to be at least 2 players"},
      {"sim --battle --players human,computer:7", "a difficulty lies in 0 to 4 (4: the Expert)"},
      {"sim --level Map1Level99", "there is no level \"Map1Level99\"; the levels are Map1Level1"},
      {"sim --level " + noTeams, "the level has no team's land"},
      {"play " + noTeams, "the level has no team's land"},
      {"script " + script, "empty.script:1: " + noTeams + ": the level has no team's land", 1},
      {"sim --battle --team1-strength 9", "--team1-strength must lie in 1 to 5"},
      {"duel --strong 6", "--strong must lie in 1 to 5"},
      {"duel --weak 0", "--weak must lie in 1 to 5"},
      {"duel --sizes 12,7", "a map size is one of 6, 8, 10, ... 20, not \"7\""},
      {"duel --sizes 12,", "a map size is one of 6, 8, 10, ... 20, not \"\""},
      {"duel --styles continent,moon", "a map style is island or continent, not \"moon\""},
      {"duel --seeds 0", "--seeds must lie in 1 to 10000"},
      {"duel --land 65", "--land must be 50, 60, 70 or 80"},
      {"duel 12", "duel takes options only"},
      {"--version extra", "marchlands: --version takes no arguments, not \"extra\""},
      {"version --seed 3", "marchlands: version takes no arguments, not \"--seed\""},
      {"replay " + folder.file("missing.replay"),
       "marchlands: " + folder.file("missing.replay") + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    const Outcome run = marchlands(c.words);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.words << ": " << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.words << ": " << run.output;
  }
}

// Each map is played twice, each computer once as the team that moves first; a strength against
// itself wins exactly as often as it loses.
TEST(CommandLine, TheDuelTablesTheStrongComputersWinsPerMap) {
  const Outcome run = marchlands("duel --strong 4 --weak 4 --seeds 2 --sizes 6 --styles island,continent --jobs 2");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("strength 4 against strength 4, two teams on equal land (70 %), seeds 1 to 2"),
            std::string::npos)
      << run.output;
  for (const char* map : {"| 6x6 island | 4 |", "| 6x6 continent | 4 |", "| all | 8 |"})
    EXPECT_NE(run.output.find(map), std::string::npos) << map << "\n" << run.output;
  const size_t all = run.output.find("| all |");
  ASSERT_NE(all, std::string::npos);
  int matches = 0, wins = 0, losses = 0, draws = 0;
  ASSERT_EQ(std::sscanf(run.output.c_str() + all, "| all | %d | %d | %d | %d |", &matches, &wins, &losses, &draws), 4);
  EXPECT_EQ(wins, losses);
  EXPECT_EQ(wins + losses + draws, 8);
}

}  // namespace
}  // namespace ml::test
