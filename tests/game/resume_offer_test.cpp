// The main menu's offer of the level or battle left in the middle, as the game starts again.
#include "game/game_run.h"

namespace ml::test {
namespace {

TEST(ResumeOffer, ABattleContinuedFromTheOfferGoesBackToTheBattlePanelWhenLeft) {
  TempFolder folder;
  {
    GameRun first(folder.path(), 3);
    first.run(
        "battle size=10 land=70 style=island players=human,computer:1\nsettle\nnextday\nsettle\n"
        "key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\n");
  }
  GameRun second(folder.path(), 3);
  second.run(
      "expect shown resumeOffer\npress ResumeLevelButton\nframes 3\nsettle\nexpect scene BattleLevel\n"
      "key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\nexpect scene Home\nexpect shown "
      "battleModePanel\n");
}

}  // namespace
}  // namespace ml::test
