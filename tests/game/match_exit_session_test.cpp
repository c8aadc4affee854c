// Leaving or restarting a match in progress asks first; the end of a match says who won, what
// the player did, and offers the same map again or another battle.
#include "game/script_fixture.h"
#include "rules/button_control.h"
#include "rules/game_board.h"

namespace ml::test {
namespace {

TEST_F(ScriptSession, LeavingOrRestartingAMatchInProgressAsksFirst) {
  run("load level " + levelPath +
      "\n"
      "settle\n"
      "key Escape\npress LeaveButton\n"
      "expect shown exitConfirmation\nexpect text exitConfirmation/exitConfirmationBox/Title Leave this level?\n"
      "press StayButton\nexpect hidden exitConfirmation\nexpect shown menuPanel\n"
      "press RestartButton\nexpect text exitConfirmation/exitConfirmationBox/Title Start this level again?\n"
      "key Escape                  # one step back: out of the question\n"
      "expect hidden exitConfirmation\nexpect shown menuPanel\n"
      "key Escape\nexpect hidden menuPanel\n"
      "expect day 0\n");
  EXPECT_EQ(engine.sceneName().rfind("file:", 0), 0u) << "still in the level";
  run("key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 2\n");
  EXPECT_EQ(engine.sceneName(), "MapOwn");
}

// The question says where a match left in the middle goes on: a campaign level on its map, a
// battle when the game starts next (the menu offers it once a run), a level file by opening it.
TEST_F(ScriptSession, TheLeaveQuestionSaysWhereTheMatchGoesOn) {
  const struct {
    std::string start, line;
  } cases[] = {
      {"load scene Map1Level7", "It is kept: tap it on the map to go on."},
      {"battle size=8 land=70 style=continent players=human,computer:1",
       "It is kept: the game offers it at its next start."},
      {"load level " + levelPath, "It is kept: open the same file to go on."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    run(c.start + "\nsettle\nkey Escape\npress LeaveButton\nexpect text exitConfirmation/exitConfirmationBox/Line " +
        c.line + "\npress StayButton\n");
  }
}

class MatchExit : public ScriptSession {
 protected:
  // The board's cells in the state dump: its map and who owns what.
  std::string cells() {
    out.str("");
    run("dump\n");
    const std::string d = out.str();
    return d.substr(d.find("\"cells\""), d.find("\"pieces\"") - d.find("\"cells\""));
  }
};

TEST_F(MatchExit, ABattleRestartedOrPlayedAgainStartsOnTheSameMap) {
  run("battle size=10 land=70 style=island players=human,computer:1\nsettle\n");
  const std::string start = cells();
  run("nextday\nsettle\nkey Escape\npress RestartButton\npress ConfirmExitButton\nframes 2\nsettle\nexpect day 0\n");
  EXPECT_EQ(cells(), start);
}

TEST_F(ScriptSession, TheEndOfAMatchSaysWhoWonAndWhatThePlayerDid) {
  run("load level " + levelPath +
      "\n"
      "setting cameraFollow off\nsettle\n"
      "press MainButtonsUnits\npress buttonUnit1\ntap 1 0\nsettle\n"
      "tap 2 1\ntap 3 1\nsettle\nnextday\nsettle\ntap 3 1\ntap 4 1\nsettle\n"
      "expect gameover You won!\n"
      "expect text superiorityVictory Every enemy capital is yours\n"
      "expect text gameOverFigures 2 days · 8 cells, 89 % of the land\n"
      "expect text gameOverKnights 1 knight bought, 0 lost\n"
      "expect text PlayAgainButton/Caption Play this level again\n"
      "expect text GameOverButton/Caption Back to the map\n"
      "press PlayAgainButton      # a match that is over goes without asking\nframes 2\nsettle\n"
      "expect day 0\nexpect owner 3 1 0\n");
}

// A match lost names the team that won it: on a level under how it ended, in a battle beside
// the winner's knight.
TEST_F(MatchExit, ALostMatchNamesItsWinnerAndOffersItsMapAgain) {
  // Team 1 holds two cells beside a level-3 knight of Blue, a computer that takes one at once.
  const std::string lost = level("lost",
                                 "option playerType=Human,Computer\n"
                                 "grid Floor\n......\nend\ngrid Area\n112222\nend\n"
                                 "grid Objects\nC.3..C\nend\nmoney x=5 y=0 amount=60\n");
  run("load level " + lost +
      "\nsettle\nnextday\nsettle\n"
      "expect gameover You lost\nexpect text superiorityVictory Your last capital fell to Blue\n"
      "expect text GameOverButton/Caption Back to the map\n");

  run("setting computerSpeed instant\nbattle size=6 land=70 style=continent players=human,computer:3\nsettle\n");
  const std::string start = cells();
  for (int day = 0; day < 40 && !GameBoard::gameboard->gameOver; ++day) run("nextday\nsettle\n");
  ASSERT_TRUE(GameBoard::gameboard->gameOver) << "the strongest computer wins a small battle while team 1 waits";
  run("expect gameover You lost\nexpect text gameOverBattleModeText Player Blue wins!\n"
      "expect text PlayAgainButton/Caption Play this map again\nexpect text GameOverButton/Caption New battle\n"
      "press PlayAgainButton\nframes 2\nsettle\nexpect day 0\n");
  EXPECT_EQ(cells(), start) << "the same map from its first day";
}

TEST_F(ScriptSession, NewBattleOpensTheBattlePanelOfTheMenu) {
  run("battle size=10 land=70 style=island players=human,computer:1\nsettle\n");
  ButtonControl::buttonControl->newBattle();  // the end screen's "New battle"
  run("frames 3\nexpect scene Home\nexpect shown battleModePanel\n");
}

}  // namespace
}  // namespace ml::test
