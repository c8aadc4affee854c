#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "support/temp_folder.h"

namespace ml::test {
namespace {

// Team 1 with two knights and money on the left, team 2 (a computer) on the right.
const char* kBoard =
    "option playerType=Human,Computer\n"
    "grid Floor\n........\n........\nend\n"
    "grid Area\n111...22\n111...22\nend\n"
    "grid Objects\nC1.....C\n.1......\nend\n"
    "money x=0 y=1 amount=40\n";

// Sessions of a teaching level through the real controls and the real input path.
class TutorialSession : public ::testing::Test {
 protected:
  TempFolder folder;
  Engine engine;
  std::ostringstream out;
  std::string path;

  void SetUp() override {
    GameOptions options;
    options.seed = 1;
    Game::setUp(engine, options);
    Game::start(engine, "Home");
  }
  void level(const std::string& steps) {
    path = folder.file("teach.level");
    std::ofstream(path) << steps << kBoard;
  }
  void run(const std::string& script) {
    ScriptRunner runner(engine, out);
    runner.run("setting cameraFollow off\n" + script, "session.txt");
  }
  // The state as JSON without white space.
  std::string dump() {
    out.str("");
    run("dump\n");
    std::string compact;
    for (char c : out.str())
      if (c != ' ' && c != '\n') compact += c;
    return compact;
  }
};

TEST_F(TutorialSession, TheForcedClicksLeadThroughTheControlsWithTheirMarkers) {
  level("step trigger=Start\nclick button=BuyUnit\nclick button=BuyUnit1\nclick x=2 y=0\n");
  run("load level " + path + "\nexpect forced control BuyUnit\n");
  EXPECT_NE(dump().find("\"controlMarker\":\"MainButtonsUnits\""), std::string::npos);
  // Neither the board nor another control takes anything meanwhile.
  run("tap 1 1\npress NextDayButton\nexpect team 1\nexpect forced control BuyUnit\n");
  EXPECT_NE(dump().find("\"selectedKnight\":null"), std::string::npos);
  run("press MainButtonsUnits\nexpect forced control BuyUnit1\n");
  EXPECT_NE(dump().find("\"controlMarker\":\"buttonUnit1\""), std::string::npos);
  run("press buttonUnit1\nexpect forced cell 2 0\npress backButtonDetail\nexpect forced cell 2 0\n");
  const std::string marked = dump();
  EXPECT_NE(marked.find("\"placementMarkers\":[[2,0]]"), std::string::npos) << marked;
  EXPECT_NE(marked.find("\"cellMarker\":[2,0]"), std::string::npos);
  EXPECT_NE(marked.find("\"controlMarker\":null"), std::string::npos);
  run("tap 2 0\nsettle\nexpect piece 2 0 Unit\nexpect forced none\nexpect step 1\n");
}

TEST_F(TutorialSession, AResumedLevelGoesOnAtTheStepItHadReached) {
  level(
      "step trigger=Start\nclick x=1 y=1\nclick x=3 y=1\n"
      "step trigger=MoveUnit\nsay team=1 text=\"The day is done.\"\nclick button=NextDay\n"
      "step trigger=NextDay\nsay team=1 text=\"A new day!\"\nclick x=1 y=0\nclick x=3 y=0\n");
  run("load level " + path + "\nfollow\nfollow\nwait bubble day is done\nfollow\nexpect step 2\n");
  // Leaving and starting the level again resumes it from its snapshot at the day's start.
  run("load level " + path + "\nexpect step 2\nexpect forced cell 1 0\nwait bubble A new day\nexpect day 1\n");
  run("follow all\nexpect owner 3 0 1\nexpect forced none\n");
}

// The game menu and its questions open over the tutorial's picture, whose box stays for after.
TEST_F(TutorialSession, TheGameMenuOpensOverTheTutorialsPicture) {
  run("load scene Map1Level2\nframes 30\nexpect shown tutorialBox\n"
      "press MenuButton\npress ResumeButton\nexpect hidden menuPanel\nexpect shown tutorialBox\n"
      "key Escape\npress LeaveButton\nexpect shown exitConfirmation\npress StayButton\npress ResumeButton\n"
      "press tutorialGotIt\nexpect hidden tutorialBox\n");
}

TEST_F(TutorialSession, AScriptWaitsForABubbleAndFollowsOnlyWhenAClickIsForced) {
  level("step trigger=Start\nsay team=2 text=\"Hello, neighbour!\"\n");
  run("load level " + path + "\nexpect bubble none\nwait bubble neighbour\nexpect bubble Hello\n");
  try {
    run("follow\n");
    ADD_FAILURE() << "follow without a forced click";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "session.txt:2: no click is forced");
  }
}

}  // namespace
}  // namespace ml::test
