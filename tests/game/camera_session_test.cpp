// The camera as a player meets it in the default battle: after the computers' days, on the
// screens where the board once ended up half off the screen.
#include "game/script_fixture.h"

namespace ml::test {
namespace {

TEST_F(ScriptSession, AfterTheComputersDaysThePlayersLandIsInViewOnEveryScreen) {
  for (const char* screen : {"1280 800", "1280 720", "480 854"}) {
    SCOPED_TRACE(screen);
    run(std::string("screen ") + screen +
        "\n"
        "battle size=12 land=70 style=island players=human,computer:2,computer:2\n"
        "settle\n"
        "expect landinview 1\n"
        "nextday\nsettle\nexpect landinview 1\n"
        "nextday\nsettle\nexpect landinview 1\n"
        "nextday\nsettle\nexpect landinview 1\n");
  }
}

TEST_F(ScriptSession, ZoomedInAndPannedToAnEdgeTheCentreKeyAndButtonShowTheWholeBoardAgain) {
  run("screen 1280 800\n"
      "battle size=12 land=70 style=island players=human,computer:2\n"
      "settle\n"
      "expect inview 0 0\nexpect inview 11 11\n"
      "key Plus\nkey Plus\nkey Plus\nkey Plus\n"
      "hold Left 4\n"
      "hold Up 4\n"
      "expect inview 0 11          # the corner stays in view, however long the keys are held\n"
      "key C\n"
      "settle\n"
      "expect inview 0 0\nexpect inview 11 11\n"
      "key Plus\nkey Plus\nkey Plus\n"
      "hold Right 4\n"
      "press CentreBoardButton\n"
      "settle\n"
      "expect inview 0 0\nexpect inview 11 11\n");
}

// A tap on a control that closes it (the game menu's Resume) is the control's: the view goes on
// showing the whole board, as neither a drag nor a tap on the board stopped it.
TEST_F(ScriptSession, ATapThatClosesTheMenuDoesNotStopTheViewOnItsWay) {
  run("screen 1280 800\n"
      "battle size=12 land=70 style=island players=human,computer:2\n"
      "settle\n"
      "key Plus\nkey Plus\nkey Plus\n"
      "hold Right 4\n"
      "press CentreBoardButton\n"
      "key Escape\npress ResumeButton\n"
      "settle\n"
      "expect inview 0 0\nexpect inview 11 11\n");
}

}  // namespace
}  // namespace ml::test
