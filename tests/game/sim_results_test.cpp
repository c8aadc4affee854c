#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/commands.h"

namespace ml::test {
namespace {

// A seeded sweep of computer-only matches (battles over sizes, styles and team counts, and the
// frozen bench levels) played as `marchlands sim ARGUMENTS --json` plays them, compared with the
// results stored in tests/data/sim_results.txt: any change of what the computer decides, of the
// rules or of the map generator shows here. tools/sim-results writes the file anew when a change
// of play is meant.
struct SweepCase {
  std::string arguments;
  std::string expected;
};

std::vector<SweepCase> storedSweep() {
  std::ifstream in(std::filesystem::path(MARCHLANDS_SOURCE_DIR) / "tests/data/sim_results.txt");
  std::vector<SweepCase> cases;
  for (std::string line; std::getline(in, line);) {
    const auto arrow = line.find(" => ");
    if (line.empty() || line[0] == '#' || arrow == std::string::npos) continue;
    cases.push_back({line.substr(0, arrow), line.substr(arrow + 4)});
  }
  return cases;
}

// What the sim command prints for the arguments (a level file is named from the source tree).
std::string simOutput(const std::string& arguments) {
  std::vector<std::string> args;
  std::istringstream words(arguments);
  for (std::string w; words >> w;) {
    if (w.ends_with(".level")) w = (std::filesystem::path(MARCHLANDS_SOURCE_DIR) / w).string();
    args.push_back(w);
  }
  args.push_back("--json");
  std::ostringstream captured;
  std::streambuf* const standardOutput = std::cout.rdbuf(captured.rdbuf());
  try {
    runSimCommand(args);
  } catch (...) {
    std::cout.rdbuf(standardOutput);
    throw;
  }
  std::cout.rdbuf(standardOutput);
  std::string out = captured.str();
  while (!out.empty() && out.back() == '\n') out.pop_back();
  // The match's course day by day (the last member) is a report of the same play: left out.
  if (const auto course = out.find(",\"course\":"); course != std::string::npos)
    out.erase(course, out.size() - 1 - course);
  return out;
}

TEST(SimResults, ComputerOnlyMatchesPlayAsTheStoredResultsSay) {
  const std::vector<SweepCase> cases = storedSweep();
  ASSERT_GE(cases.size(), 60u) << "tests/data/sim_results.txt is missing or cut short";
#ifdef MARCHLANDS_SANITIZED
  const size_t every = 6;  // the sanitized build plays a sixth of the sweep
#else
  const size_t every = 1;
#endif
  std::string actual;
  int changed = 0;
  for (size_t i = 0; i < cases.size(); i += every) {
    const std::string result = simOutput(cases[i].arguments);
    actual += cases[i].arguments + " => " + result + "\n";
    if (result != cases[i].expected) {
      ++changed;
      ADD_FAILURE() << "sim " << cases[i].arguments << "\n  stored: " << cases[i].expected << "\n  played: " << result;
    }
  }
  if (changed) {
    const auto path = std::filesystem::temp_directory_path() / "marchlands_sim_results.actual.txt";
    std::ofstream(path) << actual;
    ADD_FAILURE() << changed << " matches played differently (all results of this run: " << path.string()
                  << "); if the change of play is meant, run tools/sim-results and say so in the commit";
  }
}

}  // namespace
}  // namespace ml::test
