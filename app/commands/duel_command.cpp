#include <iostream>

#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"
#include "app/duel_table.h"
#include "rules/computer_opponent.h"

namespace ml {

namespace {
// "12,20" as {"12", "20"}; an empty item stays, to be refused by name.
std::vector<std::string> listOf(const std::string& text) {
  std::vector<std::string> items(1);
  for (char c : text) {
    if (c == ',')
      items.emplace_back();
    else
      items.back() += c;
  }
  return items;
}
}  // namespace

// Plays two computer strengths against each other on equal land and prints the table of the
// stronger one's wins, losses and draws by map size and style.
int runDuelCommand(const std::vector<std::string>& args) {
  CommandLine line = CommandHelp::of("duel")->read(args);
  if (!line.arguments().empty()) throw UsageError("duel takes options only");
  DuelTable duel;
  duel.strong = static_cast<int>(line.number("strong", kWeakestComputer, kExpertComputer).value_or(duel.strong));
  duel.weak = static_cast<int>(line.number("weak", kWeakestComputer, kExpertComputer).value_or(duel.weak));
  duel.seeds = static_cast<int>(line.number("seeds", 1, 10000).value_or(duel.seeds));
  duel.firstSeed = static_cast<int>(line.number("first-seed", 1, 100000).value_or(duel.firstSeed));
  duel.maxDays = static_cast<int>(line.number("days", 1, 10000).value_or(duel.maxDays));
  const int jobs = static_cast<int>(line.number("jobs", 1, 64).value_or(1));
  if (auto land = line.number("land", 50, 80)) {
    if (*land % 10) throw UsageError("--land must be 50, 60, 70 or 80");
    duel.land = static_cast<int>(*land);
  }
  if (auto sizes = line.value("sizes")) {
    duel.sizes.clear();
    for (const std::string& s : listOf(*sizes)) {
      const int size =
          s.size() <= 2 && !s.empty() && s.find_first_not_of("0123456789") == std::string::npos ? std::stoi(s) : -1;
      if (size < 6 || size > 20 || size % 2)
        throw UsageError("a map size is one of 6, 8, 10, ... 20, not \"" + s + "\"");
      duel.sizes.push_back(size);
    }
  }
  if (auto styles = line.value("styles")) {
    duel.styles = listOf(*styles);
    for (const std::string& s : duel.styles)
      if (s != "island" && s != "continent") throw UsageError("a map style is island or continent, not \"" + s + "\"");
  }
  const std::vector<DuelTable::Row> rows = duel.play(jobs);
  std::cout << duel.text(rows);
  for (const DuelTable::Row& r : rows)
    if (!r.failures.empty()) return 1;
  return 0;
}

}  // namespace ml
