#include "rules/level_file.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/content_file.h"

namespace ml {
namespace {

const char* kGood =
    "level name=\"Test\"\n"
    "goal text=\"Take the blue capital\" days=8\n"
    "made by=generator size=6 land=70 style=island players=human,computer:2 seed=4 edits=\"one bridge\"\n"
    "option playerType=Human,Computer buttonsMaxUnitBuild=2\n"
    "grid Floor\n~~~~\n~..~\n~~~~\nend\n"
    "grid Area\n....\n.12.\n....\nend\n"
    "grid Objects\n....\n.C1.\n....\nend\n"
    "money x=1 y=1 amount=9\n";

TEST(LevelFile, ReadsGridsOptionsAndRecords) {
  const LevelFile level = LevelFile::parse(kGood, "test.level");
  EXPECT_EQ(level.name, "Test");
  EXPECT_EQ(level.width, 4);
  EXPECT_EQ(level.height, 3);
  EXPECT_EQ(level.buttonsMaxUnitBuild, 2);
  ASSERT_EQ(level.playerType.size(), 2u);
  EXPECT_EQ(level.playerType[1], LevelBoard::PlayerType::Computer);
  ASSERT_EQ(level.knights.size(), 1u);
  EXPECT_EQ(level.knights[0].x, 2);
  EXPECT_EQ(level.knights[0].team, 2);  // the team of the land under it
  EXPECT_EQ(level.capitalMoney.at({1, 1}), 9);
  EXPECT_EQ(level.goal, "Take the blue capital");
  EXPECT_EQ(level.goalDays, 8);
  EXPECT_EQ(level.made.by, "generator");
  EXPECT_EQ(level.made.edits, "one bridge");
  const std::vector<std::pair<std::string, std::string>> settings = {
      {"size", "6"}, {"land", "70"}, {"style", "island"}, {"players", "human,computer:2"}, {"seed", "4"}};
  EXPECT_EQ(level.made.settings, settings);

  LevelBoard board;
  level.configure(board);  // what the level screens show
  EXPECT_EQ(board.title, "Test");
  EXPECT_EQ(board.goal, "Take the blue capital");
  EXPECT_EQ(board.goalDays, 8);
}

// Each broken file is rejected with the file, the line and what is wrong.
TEST(LevelFile, RejectsMistakesWithTheirPlace) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"grid Floor\n.Q.\nend\n", "bad.level:2: the character 'Q' at (1, 0) is no floor (use . ~ T ^ s = | or a space)"},
      {"grid Floor\n...\n", "bad.level:1: the block \"grid\" has no \"end\" line"},
      {"level name=x\n", "bad.level: the level has no \"grid Floor\""},
      {"grid Floor\n...\nend\ngrid Objects\n.C.\nend\n",
       "bad.level:5: the character 'C' at (1, 0) takes the team of the land under it, but there is none; write a "
       "\"capital\" or \"knight\" line with its team instead"},
      {"grid Floor\n...\nend\ngrid Area\n...\n...\nend\n", "bad.level:4: the Area grid has 2 rows, the Floor grid 1"},
      {"grid Floor\n...\nend\noption buttonsMaxUnitBuild=9\n",
       "bad.level:4: the option \"buttonsMaxUnitBuild\" must be a whole number from 0 to 4"},
      {"grid Floor\n...\nend\noption speed=3\n", "bad.level:4: unknown option \"speed\""},
      {"grid Floor\n...\nend\nmoney x=0 y=0 amount=5\n",
       "bad.level:4: money is given for (0, 0), where no capital stands"},
      {"grid Floor\n...\nend\nknight x=0 y=0 team=7 level=1\n", "bad.level:4: a knight's team must lie in 1 to 6"},
      {"grid Floor\n...\nend\nclick x=1 y=1\n",
       "bad.level:4: \"click\" belongs to a tutorial step: write a \"step\" line first"},
      {"grid Floor\n...\nend\nstep trigger=Jump\n",
       "bad.level:4: \"Jump\" is not a trigger (one of Start, MoveUnit, KillUnit, BuyUnit, MergeUnit, BuyWall, "
       "BuyFarm, "
       "NextDay, KillBush, AllTrigger)"},
      {"grid Floor\n...\nend\nmeadow\n", "bad.level:4: unknown record \"meadow\""},
      // A file that is no text at all (a picture, a save) is named so, without its bytes.
      {std::string("level name=x\n\x89PNG\r\n\x1a\n\x00\x1b[2J", 22),
       "bad.level:3: the line holds the byte 0x1A, which no text holds: this is not a text file"},
      {"goal days=3\ngrid Floor\n...\nend\n", "bad.level:1: the field \"text\" is missing"},
      {"goal text=x days=-1\ngrid Floor\n...\nend\n", "bad.level:1: a goal's days must lie in 0 to 1000"},
      {"made by=robot\ngrid Floor\n...\nend\n", "bad.level:1: a level is made by hand or by generator, not \"robot\""},
      // What the board and the numbers may be.
      {"grid Floor\n...\nend\ngrid Area\n11.\nend\ncapital x=2000000000 y=0 team=1\n",
       "bad.level:7: the capital at (2000000000, 0) stands on no cell of the board's floor"},
      {"grid Floor\n. .\nend\ngrid Area\n1..\nend\nknight x=1 y=0 team=1 level=1\n",
       "bad.level:7: the knight at (1, 0) stands on no cell of the board's floor"},
      {"grid Floor\n...\nend\ngrid Area\n12.\nend\ncapital x=1 y=0 team=1\n",
       "bad.level:7: the capital at (1, 0) stands on land of team 2; a capital stands on land of its own team (1)"},
      {"grid Floor\n...\nend\ncapital x=1 y=0 team=3\n",
       "bad.level:4: the capital at (1, 0) stands on no team's land; a capital stands on land of its own team (3)"},
      {"grid Floor\n...\nend\ngrid Area\n11.\nend\ngrid Objects\nC..\nend\nmoney x=0 y=0 amount=2147483647\n",
       "bad.level:10: a capital's money must lie in 0 to 1000000"},
      {"grid Floor\n...\nend\noption playerDifficultyLevel=1,2000000000\n",
       "bad.level:4: a team's strength must lie in 0 to 5 (0: the default, 5: the Expert)"},
      {"grid Floor\n" + std::string(257, '.') + "\nend\n",
       "bad.level:2: the row has more than 256 cells; a board is at most 256 x 256"},
      {"grid Floor\n" +
           [] {
             std::string rows;
             for (int i = 0; i < 300; ++i) rows += ".\n";
             return rows;
           }() +
           "end\n",
       "bad.level:258: the Floor grid has more than 256 rows; a board is at most 256 x 256"},
  };
  for (const auto& c : cases) {
    try {
      LevelFile::parse(c.text, "bad.level");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Random damage to a good file: the loader either reads it or reports a ContentError, never
// anything else, and never takes long.
TEST(LevelFile, DamagedFilesAreReadOrRejectedCleanly) {
  std::mt19937 rng(7);
  const std::string good = kGood;
  const char alphabet[] = ".~T^s=|12345C1234wWfb+ \n=\"#xyzgridendoptionmoney0123456789";
  int rejected = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text = good;
    for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
      const size_t at = rng() % (text.size() + 1);
      switch (rng() % 3) {
        case 0:
          text.insert(text.begin() + static_cast<long>(at), alphabet[rng() % (sizeof alphabet - 1)]);
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1 + rng() % 3);
          break;
        default:
          if (at < text.size()) text[at] = alphabet[rng() % (sizeof alphabet - 1)];
      }
    }
    try {
      LevelFile::parse(text, "damaged.level");
    } catch (const ContentError&) {
      ++rejected;
    }
  }
  EXPECT_GT(rejected, 100);  // the damage was real
}

}  // namespace
}  // namespace ml
