#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "app/command_help.h"
#include "app/command_line.h"
#include "app/commands/commands.h"
#include "app/level_survey.h"
#include "formats/content_file.h"
#include "formats/files.h"
#include "rules/board_content.h"
#include "rules/level_file.h"
#include "rules/level_title.h"

namespace ml {

namespace {
constexpr int kWeakest = 1, kMid = 2, kStrongest = 4;
constexpr int kFirstLevelsForTheWeakest = 6;  // the tutorial of map 1
constexpr int kWeakestMustWin = 90;           // percent
constexpr int kMostEasierThanTwoBefore = 20;  // points

struct Row {
  CampaignLevel level;
  LevelFile file;
  const LevelSurvey* mid = nullptr;
  const LevelSurvey* strongest = nullptr;
  const LevelSurvey* weakest = nullptr;
};

std::string opponents(const LevelFile& level) {
  std::set<int> teams;
  for (const LevelFile::Cell& c : level.area) teams.insert(c.brushId - 10);  // team land brushes are 11 to 16
  std::string strengths;
  int count = 0;
  for (int t : teams) {
    if (t == 1) continue;
    if (static_cast<int>(level.playerType.size()) >= t &&
        level.playerType[static_cast<size_t>(t - 1)] == LevelBoard::PlayerType::Off)
      continue;
    int s = level.defaultDifficultyLevel;
    if (static_cast<int>(level.playerDifficultyLevel.size()) >= t &&
        level.playerDifficultyLevel[static_cast<size_t>(t - 1)] >= 1)
      s = level.playerDifficultyLevel[static_cast<size_t>(t - 1)];
    strengths += (strengths.empty() ? "" : ", ") + std::to_string(s);
    ++count;
  }
  return std::to_string(count) + " (" + strengths + ")";
}

std::string percent(const LevelSurvey* s) { return s ? std::to_string(s->winPercent()) + " %" : ""; }
std::string days(const LevelSurvey* s) {
  return s && s->medianDaysToWin >= 0 ? std::to_string(s->medianDaysToWin) : "-";
}

std::string table(const std::vector<const Row*>& rows, bool withWeakest) {
  std::ostringstream out;
  out << "| level | title | goal | board | opponents | mid wins | days | land | strongest wins |"
      << (withWeakest ? " weakest wins |" : "") << "\n";
  out << "|---|---|---|---|---|---:|---:|---:|---:|" << (withWeakest ? "---:|" : "") << "\n";
  for (const Row* r : rows) {
    out << "| "
        << (r->level.special() ? "special " + std::to_string(r->level.number - 99) : std::to_string(r->level.number))
        << " | " << r->file.name << " | " << LevelTitle::goal(r->file.goal, r->file.goalDays) << " | " << r->file.width
        << "x" << r->file.height << " | " << opponents(r->file) << " | " << percent(r->mid) << " | " << days(r->mid)
        << " | " << (r->mid ? std::to_string(r->mid->medianPeakShare) + " %" : "") << " | " << percent(r->strongest)
        << " |";
    if (withWeakest) out << " " << (r->weakest ? percent(r->weakest) : "") << " |";
    out << "\n";
  }
  return out.str();
}
// The levels of each map in their order, main levels and special levels apart.
using LevelsByMap = std::map<int, std::vector<const Row*>>;

// What breaks the curve: a level far easier than the one two before it, a map whose thirds do not
// fall, a first level the weakest computer does not win, a level the strongest never wins.
std::vector<std::string> curveFaults(const std::vector<Row>& rows, const LevelsByMap& mainLevels) {
  std::vector<std::string> faults;
  for (const auto& [map, levels] : mainLevels) {
    const std::string name = "map " + std::to_string(map) + " level ";
    for (size_t i = 2; i < levels.size(); ++i) {
      const int now = levels[i]->mid->winPercent(), before = levels[i - 2]->mid->winPercent();
      if (now > before + kMostEasierThanTwoBefore)
        faults.push_back(name + std::to_string(levels[i]->level.number) + " (" + std::to_string(now) +
                         " %) is more than " + std::to_string(kMostEasierThanTwoBefore) + " points easier than level " +
                         std::to_string(levels[i - 2]->level.number) + " (" + std::to_string(before) + " %)");
    }
    // The curve falls: each third of the map is harder, on average, than the one before.
    const size_t third = levels.size() / 3;
    double mean[3] = {};
    for (int part = 0; part < 3 && third > 0; ++part) {
      const size_t from = part * third, to = part == 2 ? levels.size() : from + third;
      for (size_t i = from; i < to; ++i) mean[part] += levels[i]->mid->winPercent();
      mean[part] /= static_cast<double>(to - from);
    }
    if (third > 0 && !(mean[0] > mean[1] && mean[1] > mean[2]))
      faults.push_back("map " + std::to_string(map) + " does not fall: its thirds are won " +
                       std::to_string(static_cast<int>(mean[0])) + ", " + std::to_string(static_cast<int>(mean[1])) +
                       " and " + std::to_string(static_cast<int>(mean[2])) + " % of the time");
    for (const Row* r : levels)
      if (r->weakest && r->weakest->winPercent() < kWeakestMustWin)
        faults.push_back(name + std::to_string(r->level.number) + " is won by the weakest computer only " +
                         std::to_string(r->weakest->winPercent()) + " % of the time (it must win " +
                         std::to_string(kWeakestMustWin) + " %)");
  }
  for (const Row& r : rows)
    if (r.strongest->wins == 0) faults.push_back(r.level.name + " is never won by the strongest computer");

  return faults;
}

// The table of the curve as docs/campaign.md keeps it.
std::string curveDocument(const LevelsByMap& mainLevels, const LevelsByMap& specials,
                          const std::vector<std::string>& faults, int seedCount, int maxDays) {
  std::ostringstream doc;
  doc << "# The campaigns' difficulty curve\n\n"
      << "Written by `marchlands campaign-curve --seeds " << seedCount << " --days " << maxDays
      << " --out docs/campaign.md`; do not edit by hand.\n\n"
      << "Each level is played with team 1 as a computer against the level's own opponents, on seeds 1 to " << seedCount
      << ", for at most " << maxDays << " days (a challenge's own days where it has them). *mid wins* is the share "
      << "of matches won by a computer of the middle strength (" << kMid << ", the game's default), *days* its median "
      << "days to a win, *land* the median of the largest share of the land it held; *strongest wins* is the "
      << "same for the strongest computer (" << kStrongest << "), *weakest wins* for the weakest (" << kWeakest
      << ") on the first levels of map 1. Opponents are counted with their strengths.\n\n"
      << "The curve holds when, on each map, the mid computer wins each third of the levels less often than the "
      << "third before, no level is more than " << kMostEasierThanTwoBefore << " points easier than the level two "
      << "before it, the weakest computer wins the first " << kFirstLevelsForTheWeakest << " levels of map 1 at least "
      << kWeakestMustWin << " % of the time, and the strongest wins every level at least once.\n\n"
      << "How the levels are made: each level file in `assets/levels` says so in its `made` record, drawn by hand "
      << "or a generated base (`marchlands generate` with the settings and seed it names) with the hand edits it "
      << "describes; `tools/level-bases` draws every generated base again and shows the edits as a difference. "
      << "`marchlands check-levels` proves every level by play (CI runs its quick seed set).\n\n";
  for (const auto& [map, levels] : mainLevels)
    doc << "## Map " << map
        << (map == 1   ? ": the Marchlands"
            : map == 2 ? ": the Isles"
                       : "")
        << "\n\n"
        << table(levels, map == 1) << "\n";
  for (const auto& [map, levels] : specials)
    doc << "## Map " << map << ": special levels\n\n" << table(levels, false) << "\n";
  doc << "## Checks\n\n";
  if (faults.empty()) doc << "The curve holds.\n";
  for (const std::string& f : faults) doc << "- " << f << "\n";

  return doc.str();
}
}  // namespace

// Plays every campaign level with team 1 as a computer of the middle strength (and the strongest,
// and on the first levels of map 1 the weakest), writes the table of win rates, and checks that
// the curve falls: exit code 1 when it does not.
int runCampaignCurveCommand(const std::vector<std::string>& args) {
  CommandLine line = CommandHelp::of("campaign-curve")->read(args);
  const std::string assets = line.value("assets", BoardContent::defaultAssetsDir());
  const int seedCount = static_cast<int>(line.number("seeds", 1, 1000).value_or(40));
  const int maxDays = static_cast<int>(line.number("days", 1, 10000).value_or(200));
  const int jobs = static_cast<int>(line.number("jobs", 1, 64).value_or(1));

  std::vector<Row> rows;
  std::vector<LevelSurvey::Case> cases;
  for (const CampaignLevel& l : CampaignLevel::all(assets)) {
    Row r;
    r.level = l;
    try {
      r.file = LevelFile::load(assets + "/levels/" + l.name + ".level");
    } catch (const ContentError& e) {
      std::cerr << "marchlands: " << e.what() << "\n";
      return 1;
    }
    rows.push_back(r);
    cases.push_back({l.name, kMid});
    cases.push_back({l.name, kStrongest});
    if (l.map == 1 && l.number <= kFirstLevelsForTheWeakest) cases.push_back({l.name, kWeakest});
  }
  const std::vector<LevelSurvey> surveys = LevelSurvey::run(assets, cases, seedSet(seedCount), maxDays, jobs);
  for (Row& r : rows)
    for (const LevelSurvey& s : surveys)
      if (s.level == r.level.name)
        (s.strength == kMid ? r.mid : s.strength == kStrongest ? r.strongest : r.weakest) = &s;

  LevelsByMap mainLevels, specials;
  for (const Row& r : rows) (r.level.special() ? specials : mainLevels)[r.level.map].push_back(&r);
  const std::vector<std::string> faults = curveFaults(rows, mainLevels);
  const std::string doc = curveDocument(mainLevels, specials, faults, seedCount, maxDays);

  if (auto out = line.value("out")) {
    std::string error;
    if (!Files::writeAtomic(*out, std::vector<unsigned char>(doc.begin(), doc.end()), &error))
      throw std::runtime_error(error);
    std::cout << "wrote " << *out << "\n";
  } else {
    std::cout << doc;
  }
  for (const std::string& f : faults) std::cerr << "curve: " << f << "\n";
  return faults.empty() ? 0 : 1;
}

}  // namespace ml
