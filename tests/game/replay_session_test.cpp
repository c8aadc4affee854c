#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/replay/match_recorder.h"
#include "app/replay/replay_check.h"
#include "app/replay/replay_file.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "rules/game_board.h"
#include "rules/level_data.h"
#include "script_fixture.h"
#include "support/temp_folder.h"

namespace ml::test {
namespace {

// Plays a script in a game with a data folder, as `marchlands script` does, and gives the board
// it ended on; the game then quits, as a window closes.
std::string playScript(const TempFolder& data, const std::string& script, bool record = true) {
  Engine engine;
  GameOptions options;
  options.seed = 3;
  options.dataDir = data.path();
  options.recordMatches = record;
  Game::setUp(engine, options);
  Game::start(engine, "Home");
  std::ostringstream out;
  ScriptRunner runner(engine, out);
  runner.run(script, "session.txt");
  std::string board = std::to_string(GameBoard::gameboard->day);
  for (const std::string& record : LevelData::ofCurrentBoard().mapobjects) board += " " + record;
  engine.quit();
  return board;
}

std::shared_ptr<ReplayFile> recordingIn(const TempFolder& data) {
  return std::make_shared<ReplayFile>(ReplayFile::load(data.file("lastMatch.replay")));
}

std::string repeated(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

// Whole sessions through the real input path: each recording replays to the same end, day by
// day. Taps on the board and on controls, purchases, undo, the keyboard, the camera, an uneven
// time step, the tutorial of a teaching level, instant computers to the match's end.
TEST(ReplaySession, EveryRecordedSessionReplaysToTheSameEnd) {
  TempFolder levels;
  const std::string duel = levels.file("duel.level");
  std::ofstream(duel) << kDuel;
  const struct {
    const char* name;
    std::string script;
  } sessions[] = {
      {"a duel of taps, purchases, undo and keys",
       "load level " + duel +
           "\nsettle\npress MainButtonsUnits\npress buttonUnit1\ntap 1 0\nsettle\ntap 2 1\ntap 3 1\nsettle\n"
           "undo\nsettle\ntap 2 1\ntap 3 1\nsettle\nhold Left 0.4\nkey Plus\nstep 0.0173\nframes 20\nstep 0.016666668\n"
           "key Enter\nsettle\n"},
      {"a teaching level with its tutorial",
       "load scene Map1Level1\nsettle\ntap 2 5\ntap 3 4\nsettle\nnextday\nsettle\ntap 3 4\ntap 4 4\nsettle\nnextday\n"
       "settle\n"},
      {"a battle against instant computers to its end",
       // A script's settings are the game's, not the player's input: they come before the level.
       "setting computerSpeed instant\nbattle size=6 land=50 style=continent players=human,computer:3 "
       "seed=5\nsettle\n" +
           repeated("key Enter\nsettle\n", 40)},
  };
  for (const auto& session : sessions) {
    SCOPED_TRACE(session.name);
    TempFolder data;
    playScript(data, session.script);
    const auto replay = recordingIn(data);
    EXPECT_TRUE(replay->complete);
    EXPECT_GE(replay->marks.size(), 1u);
    const ReplayCheck check = ReplayCheck::of(replay);
    EXPECT_TRUE(check.matched) << check.problem;
    EXPECT_GT(check.frames, 0u);
  }
}

// A campaign level left in the middle and started again resumes from its snapshot; the
// recording of the resumed match keeps the snapshot it started from.
TEST(ReplaySession, AResumedLevelReplaysFromTheSnapshotItResumedFrom) {
  TempFolder data;
  playScript(data,
             "load scene Map1Level8\nsettle\nnextday\nsettle\nnextday\nsettle\npress MenuButton\n"
             "press LeaveButton\npress ConfirmExitButton\nsettle\n");
  EXPECT_EQ(recordingIn(data)->endedBy, "left");
  EXPECT_TRUE(ReplayCheck::of(recordingIn(data)).matched);
  playScript(data, "load scene Map1Level8\nsettle\nnextday\nsettle\n");
  const auto resumed = recordingIn(data);
  ASSERT_TRUE(resumed->resumed);
  EXPECT_EQ(resumed->resumed->day, 2);
  EXPECT_EQ(resumed->marks.front().day, 2);
  const ReplayCheck check = ReplayCheck::of(resumed);
  EXPECT_TRUE(check.matched) << check.problem;
}

// A battle played again from its start ("Restart", "Play this map again") and one resumed from
// the menu's offer are laid from a kept board, not drawn anew: their recordings keep that board
// and replay on it.
TEST(ReplaySession, ABattlePlayedAgainOrResumedReplaysOnItsOwnBoard) {
  const std::string battle =
      "battle size=8 land=70 style=continent players=human,computer:1\nsettle\nnextday\nsettle\n";
  const struct {
    const char* name;
    std::vector<std::string> runs;  // one script a run of the game
    int firstDay;
  } sessions[] = {
      {"played again",
       {battle + "key Escape\npress RestartButton\npress ConfirmExitButton\nframes 2\nsettle\n"
                 "nextday\nsettle\n"},
       0},
      {"resumed",
       {battle + "key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\n",
        "settle\npress ResumeLevelButton\nframes 3\nsettle\nnextday\nsettle\n"},
       1},
  };
  for (const auto& session : sessions) {
    SCOPED_TRACE(session.name);
    TempFolder data;
    for (const std::string& run : session.runs) playScript(data, run);
    const auto replay = recordingIn(data);
    ASSERT_TRUE(replay->resumed);
    ASSERT_FALSE(replay->marks.empty());
    EXPECT_EQ(replay->marks.front().day, session.firstDay);
    const ReplayCheck check = ReplayCheck::of(replay);
    EXPECT_TRUE(check.matched) << check.problem;
  }
}

// A battle resumed in a later run and then restarted is drawn again from its code: its recording
// holds the battle's own settings and seed, and replays on its map.
TEST(ReplaySession, ABattleResumedThenRestartedRecordsItsOwnSettings) {
  TempFolder data;
  playScript(data,
             "battle size=8 land=60 style=island players=human,computer:2 seed=4242\nsettle\nnextday\nsettle\n"
             "key Escape\npress LeaveButton\npress ConfirmExitButton\nframes 3\n");
  playScript(data,
             "settle\npress ResumeLevelButton\nframes 3\nsettle\n"
             "key Escape\npress RestartButton\npress ConfirmExitButton\nframes 3\nsettle\nnextday\nsettle\n");
  const auto replay = recordingIn(data);
  EXPECT_FALSE(replay->resumed) << "drawn anew";
  ASSERT_TRUE(replay->battle);
  EXPECT_EQ(replay->battle->mapSize, 8);
  EXPECT_EQ(replay->battle->landSize, 60);
  EXPECT_EQ(replay->battle->mapStyle, "island");
  EXPECT_EQ(replay->battle->seed, 4242u);
  ASSERT_FALSE(replay->marks.empty());
  EXPECT_EQ(replay->marks.front().day, 0);
  const ReplayCheck check = ReplayCheck::of(replay);
  EXPECT_TRUE(check.matched) << check.problem;
}

// Recording leaves the game as it is: the same session ends on the same board without it.
TEST(ReplaySession, RecordingChangesNothingInPlay) {
  const std::string script =
      "battle size=10 land=70 style=island players=human,computer:2,computer:3 seed=9\nsettle\n" +
      repeated("nextday\nsettle\n", 4);
  TempFolder a, b;
  EXPECT_EQ(playScript(a, script, true), playScript(b, script, false));
}

// A recording that the game no longer plays the same way says so, and where; a file that is
// not a recording is refused with the reason.
TEST(ReplaySession, ARecordingThatNoLongerMatchesSaysSo) {
  TempFolder data;
  playScript(data, "battle size=8 land=70 style=continent players=human,computer:2 seed=4\nsettle\n" +
                       repeated("nextday\nsettle\n", 3));
  auto replay = recordingIn(data);
  ASSERT_GE(replay->marks.size(), 3u);
  auto changed = std::make_shared<ReplayFile>(*replay);
  changed->version = "0.0.1";
  changed->marks[2].board ^= 1;  // as if an older game had decided otherwise on that day
  const ReplayCheck check = ReplayCheck::of(changed);
  EXPECT_FALSE(check.matched);
  EXPECT_NE(check.problem.find("recorded by version 0.0.1"), std::string::npos) << check.problem;
  EXPECT_NE(check.problem.find("day " + std::to_string(replay->marks[2].day)), std::string::npos) << check.problem;

  // Recorded by this very version: it does not "no longer match", it plays differently.
  auto sameVersion = std::make_shared<ReplayFile>(*replay);
  sameVersion->marks[2].board ^= 1;
  const ReplayCheck same = ReplayCheck::of(sameVersion);
  EXPECT_FALSE(same.matched);
  EXPECT_EQ(same.problem.rfind("This replay was recorded by this version of the game (" + replay->version +
                                   ") but plays differently here from day " + std::to_string(replay->marks[2].day),
                               0),
            0u)
      << same.problem;

  auto otherMap = std::make_shared<ReplayFile>(*replay);
  otherMap->battle->seed = *otherMap->battle->seed + 1;
  EXPECT_FALSE(ReplayCheck::of(otherMap).matched);

  for (const char* bad : {"", "marchlands replay 9\n", "marchlands replay 1\nscene BattleLevel\nframes\n16 q\n",
                          "marchlands replay 1\nscene BattleLevel\nclock x\nframes\n"}) {
    try {
      ReplayFile::parse(bad);
      ADD_FAILURE() << "read: " << bad;
    } catch (const ReplayError& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
  // The file reads back as it was written.
  EXPECT_EQ(ReplayFile::parse(replay->text()).text(), replay->text());
}

}  // namespace
}  // namespace ml::test
