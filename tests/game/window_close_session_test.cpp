// The window's close button at any moment of play: the player's day comes back as it stood, and
// closing on a menu, a question or the end of a match leaves nothing broken behind.
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/game_run.h"
#include "rules/game_board.h"
#include "rules/level_in_progress.h"

namespace ml::test {
namespace {

// Open Fields (map 1, level 7) has no tutorial: any knight may move.
TEST(WindowClose, ALevelClosedAtAnyMomentResumesThePlayersDayAsItStood) {
  const char* openFields = "load scene Map1Level7\nsettle\n";
  const struct {
    const char* moment;
    const char* start;
    // Plays up to the moment the window closes; returns the board the next run must resume.
    std::function<std::string(GameRun&)> play;
    const char* scene = "Map1Level7";
  } cases[] = {
      {"while the computer plays its day", openFields,
       [](GameRun& game) {
         EXPECT_TRUE(game.moveAKnight());
         const std::string ended = game.board();
         game.run("nextday\nframes 8\n");
         EXPECT_TRUE(GameBoard::gameboard->computer) << "the computer's day is still going on";
         return ended;
       }},
      {"while a knight slides (the move is not made)", openFields,
       [](GameRun& game) {
         const std::string before = game.board();
         EXPECT_TRUE(game.startAKnightsMove());
         game.run("frames 1\n");
         EXPECT_TRUE(GameBoard::gameboard->moveUnit) << "the knight is on its way";
         return before;
       }},
      {"with the game menu open", openFields,
       [](GameRun& game) {
         EXPECT_TRUE(game.moveAKnight());
         game.run("key Escape\nexpect shown menuPanel\n");
         return game.board();
       }},
      {"asked whether to leave", openFields,
       [](GameRun& game) {
         EXPECT_TRUE(game.moveAKnight());
         game.run("key Escape\npress LeaveButton\nexpect shown exitConfirmation\n");
         return game.board();
       }},
      {"in a battle while the computers play",
       "battle size=10 land=70 style=island players=human,computer:1,computer:2\nsettle\n",
       [](GameRun& game) {
         EXPECT_TRUE(game.moveAKnight());
         const std::string ended = game.board();
         game.run("nextday\nframes 8\n");
         EXPECT_TRUE(GameBoard::gameboard->computer) << "the computers' days are still going on";
         return ended;
       },
       "BattleLevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    TempFolder folder;
    std::string kept;
    {
      GameRun first(folder.path());
      first.run(c.start);
      kept = c.play(first);
      first.engine.quit();  // the window's close button
    }
    GameRun second(folder.path());
    const auto waiting = LevelInProgress::find(second.engine);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->scene, c.scene);
    EXPECT_EQ(waiting->day, 0);
    second.run(std::string("press ResumeLevelButton\nframes 2\nsettle\nexpect scene ") + c.scene +
               "\nexpect day 0\nexpect team 1\n");
    EXPECT_EQ(second.board(), kept);
  }
}

// On the menus, on a campaign map while the figure walks and on the end of a lost match, the
// window closes without a level to resume and without a file kept aside as unreadable.
TEST(WindowClose, ClosingOnAMenuAMapOrTheEndOfAMatchLeavesNothingBroken) {
  const struct {
    const char* where;
    const char* script;  // after the lost level's start when it plays it
    bool playsTheLostLevel = false;
  } cases[] = {
      {"the main menu's battle panel",
       "press FeedbackLater   # the welcome of a first start\npress BattleButton\nexpect shown battleModePanel\n"},
      {"a campaign map while the figure walks", "load scene MapOwn\nframes 2\ntap node 2\nframes 5\n"},
      {"the end of a lost level", "settle\nnextday\nsettle\nexpect gameover You lost\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    TempFolder folder;
    // Team 1 holds two cells beside a level-3 knight of a computer that takes one at once.
    std::ofstream(folder.file("lost.level")) << "option playerType=Human,Computer\n"
                                                "grid Floor\n......\nend\ngrid Area\n112222\nend\n"
                                                "grid Objects\nC.3..C\nend\nmoney x=5 y=0 amount=60\n";
    {
      GameRun first(folder.path());
      if (c.playsTheLostLevel) first.run("load level " + folder.file("lost.level") + "\n");
      first.run(c.script);
      first.engine.quit();
    }
    GameRun second(folder.path());
    EXPECT_FALSE(LevelInProgress::find(second.engine));
    second.run("frames 2\nexpect scene Home\nexpect hidden resumeOffer\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
  }
}

// A battle goes on with the player whose day was left: the player of the second team, or the
// second of two players at one screen (it began again with the first team, who was paid and
// played that day a second time).
TEST(WindowClose, ABattleResumesWithThePlayerWhoseDayWasLeft) {
  const struct {
    const char* players;
    const char* toTheSecondTeamsDay;
  } cases[] = {
      {"computer:1,human", ""},
      {"human,human", "press playerAnnouncement\nnextday\nsettle\npress playerAnnouncement\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    TempFolder folder;
    std::string kept;
    {
      GameRun first(folder.path());
      first.run(std::string("battle size=10 land=70 style=island players=") + c.players + "\nsettle\n" +
                c.toTheSecondTeamsDay + "expect team 2\n");
      kept = first.board();
      first.engine.quit();
    }
    GameRun second(folder.path());
    second.run("press ResumeLevelButton\nframes 2\nsettle\nexpect scene BattleLevel\nexpect day 0\nexpect team 2\n");
    EXPECT_EQ(second.board(), kept);
  }
}

}  // namespace
}  // namespace ml::test
