// A level left in the middle, or a game closed in the middle of one, is offered again when the
// game starts, and resumes as it stood: the campaign's levels and battles alike.
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/services.h"
#include "formats/nrbf/nrbf_file.h"
#include "game/game_run.h"
#include "rules/area.h"
#include "rules/level_board.h"
#include "rules/level_data.h"
#include "rules/level_in_progress.h"
#include "rules/level_snapshot.h"
#include "rules/unit.h"

namespace ml::test {
namespace {

// The campaign levels played here have no tutorial, so that any knight may move.

TEST(Resume, ACampaignLevelClosedAfterAMoveResumesWithTheMove) {
  TempFolder folder;
  std::string before;
  {
    GameRun first(folder.path());
    first.run("load scene Map1Level7\nsetting showAnimation off\nsettle\n");
    EXPECT_FALSE(LevelInProgress::find(first.engine)) << "nothing was left yet";
    ASSERT_TRUE(first.moveAKnight());
    before = first.board();
    ASSERT_NE(before.find("\"pieces\""), std::string::npos);
    first.engine.quit();  // the window's close button
  }
  GameRun second(folder.path());
  const auto waiting = LevelInProgress::find(second.engine);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->scene, "Map1Level7");
  EXPECT_FALSE(waiting->battle);
  EXPECT_EQ(waiting->description().rfind(waiting->title + ", day 1", 0), 0u);
  ASSERT_TRUE(LevelInProgress::resume(second.engine));
  second.run("frames 2\nsettle\n");
  EXPECT_EQ(second.board(), before);
}

TEST(Resume, ABattleLeftThroughTheMenuResumesOnItsOwnBoard) {
  TempFolder folder;
  std::string before;
  {
    GameRun first(folder.path(), 5);
    first.run("battle size=10 land=70 style=island players=human,computer:1\nsettle\nnextday\nsettle\n");
    before = first.board();
    ASSERT_NE(before.find("\"pieces\""), std::string::npos);
    first.run("key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\n");
  }
  GameRun second(folder.path(), 9);  // another seed: the board must come from the snapshot
  const auto waiting = LevelInProgress::find(second.engine);
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(waiting->battle);
  EXPECT_EQ(waiting->title, "Battle");
  EXPECT_EQ(waiting->day, 1);
  ASSERT_TRUE(LevelInProgress::resume(second.engine));
  second.run("frames 2\nsettle\nexpect day 1\nexpect team 1\n");
  EXPECT_EQ(second.board(), before);
}

// A battle resumed in a later run keeps its settings and map seed (its code, kept beside the
// snapshot): Restart lays the same map as the first run began on, from its first day.
TEST(Resume, ABattleResumedInALaterRunRestartsOnTheSameMap) {
  TempFolder folder;
  std::string start;
  {
    GameRun first(folder.path(), 5);
    first.run("battle size=8 land=70 style=island players=human,computer:1 seed=4242\nsettle\n");
    start = first.board();
    ASSERT_NE(start.find("\"pieces\""), std::string::npos);
    first.run("nextday\nsettle\nkey Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\n");
  }
  GameRun second(folder.path(), 9);
  ASSERT_TRUE(LevelInProgress::resume(second.engine));
  second.run("frames 2\nsettle\nexpect day 1\n");
  second.run("key Escape\npress RestartButton\npress ConfirmExitButton\nframes 3\nsettle\nexpect day 0\n");
  EXPECT_TRUE(second.board() == start) << "the map the first run began on";
  // And again, as "Play this map again" does at the end of the match.
  second.run("key Escape\npress RestartButton\npress ConfirmExitButton\nframes 3\nsettle\nexpect day 0\n");
  EXPECT_TRUE(second.board() == start) << "the map the first run began on";
  LevelInProgress::discard();
  EXPECT_FALSE(std::filesystem::exists(folder.file("currentBattle.code"))) << "cleared with the level";
}

// Without its code (lost, or not a code) a resumed battle still resumes; Restart then cannot lay
// its map again and opens the battle panel instead of drawing a battle the player did not choose.
TEST(Resume, ABattleResumedWithoutItsCodeRestartsOnTheBattlePanel) {
  struct Case {
    const char* name;
    std::optional<std::string> code;  // none: the file is gone
  };
  for (const Case& c :
       {Case{"missing", std::nullopt}, Case{"not a code", "M1-ZZ"}, Case{"binary", std::string("\x01\xff\0", 3)}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string before;
    {
      GameRun first(folder.path(), 5);
      first.run("battle size=8 land=70 style=island players=human,computer:1 seed=4242\nsettle\nnextday\nsettle\n");
      before = first.board();
      first.run("key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\n");
    }
    ASSERT_TRUE(std::filesystem::exists(folder.file("currentBattle.code")));
    std::filesystem::remove(folder.file("currentBattle.code"));
    if (c.code) std::ofstream(folder.file("currentBattle.code"), std::ios::binary) << *c.code;
    GameRun second(folder.path(), 9);
    ASSERT_TRUE(LevelInProgress::resume(second.engine));
    second.run("frames 2\nsettle\nexpect day 1\n");
    EXPECT_EQ(second.board(), before);
    EXPECT_EQ(std::filesystem::exists(folder.file("currentBattle.code.unreadable-1")), c.code.has_value());
    second.run(
        "key Escape\npress RestartButton\npress ConfirmExitButton\nframes 3\n"
        "expect scene Home\nexpect shown battleModePanel\n");
  }
}

// A battle's snapshot holds its board; one whose board no battle makes (a cell far off any
// map) is kept aside, and a new battle is drawn instead.
TEST(Resume, ABattleSnapshotWithNoBattlesBoardIsKeptAside) {
  TempFolder folder;
  LevelData crafted;
  crafted.levelId = 1000;
  crafted.mapId = 0;
  crafted.levelName = "BattleLevel";
  crafted.mapobjects = {"area_0_0_1", "area_1_0_1", "city_0_0_1_5"};
  crafted.floor = {"0_0_1", "1_0_1", "2000000000_0_1"};
  crafted.players = {"Human_0", "Computer_1"};
  nrbf::writeFile(folder.file("currentLevel.sav"), crafted.toRecord());
  GameRun game(folder.path());
  ASSERT_TRUE(LevelInProgress::resume(game.engine));
  game.run("frames 2\nsettle\n");
  EXPECT_TRUE(std::filesystem::exists(folder.file("currentLevel.sav.unreadable-1")));
  EXPECT_GT(Area::land().size(), 3u) << "a battle of its own";
}

TEST(Resume, AWonLevelARestartAndADiscardLeaveNothingToResume) {
  TempFolder folder;
  GameRun game(folder.path());
  game.run("load scene Map1Level7\nsetting showAnimation off\nsettle\n");
  ASSERT_TRUE(game.moveAKnight());
  ASSERT_TRUE(LevelInProgress::find(game.engine));
  game.run("key Escape\npress RestartButton\npress ConfirmExitButton\nframes 3\n");
  EXPECT_FALSE(LevelInProgress::find(game.engine)) << "a restarted level starts afresh";
  game.run("settle\n");
  ASSERT_TRUE(game.moveAKnight());
  ASSERT_TRUE(LevelInProgress::find(game.engine));
  LevelInProgress::discard();
  EXPECT_FALSE(LevelInProgress::find(game.engine));
}

TEST(Resume, TheMenuOffersTheLevelLeftInTheMiddleOnceAsTheGameStarts) {
  TempFolder folder;
  std::string title;
  {
    GameRun first(folder.path());
    first.run("load scene Map1Level8\nsetting showAnimation off\nsettle\nnextday\nsettle\n");
    title = LevelBoard::levelBoard->title;
    first.run(
        "key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\n"
        "load scene Home\nframes 2\nexpect hidden resumeOffer   # not again in the run that left it\n");
  }
  {
    GameRun second(folder.path());
    second.run("frames 2\nexpect shown resumeOffer\nexpect text resumeOffer/resumeOfferBox/Level " + title +
               ", day 2\n"
               "press ResumeLaterButton\nexpect hidden resumeOffer\n"
               "load scene Home\nframes 2\nexpect hidden resumeOffer   # asked once a run\n");
  }
  {
    GameRun third(folder.path());
    third.run("frames 2\nexpect shown resumeOffer\nkey Escape\nexpect hidden resumeOffer\n");
  }
  GameRun fourth(folder.path());
  fourth.run("frames 2\npress ResumeLevelButton\nframes 3\nexpect day 1\n");
  EXPECT_EQ(fourth.engine.sceneName(), "Map1Level8");
}

}  // namespace
}  // namespace ml::test
