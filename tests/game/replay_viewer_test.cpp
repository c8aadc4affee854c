#include "app/replay/replay_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/replay/match_recorder.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "mapgen/battle_code.h"
#include "mapgen/battle_mode.h"
#include "rules/board_signature.h"
#include "rules/game_board.h"
#include "rules/match_history.h"
#include "script_fixture.h"
#include "support/temp_folder.h"

#ifdef MARCHLANDS_HAS_SDL
#include "backends/sdl/offscreen.h"
#endif

namespace ml::test {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The match just played, watched in the same game: the viewer drives the frames at its speeds,
// steps both ways, meets the recorded board at every mark, and gives the player's files and
// settings back as they were.
class ReplayViewerSession : public ::testing::Test {
 protected:
  TempFolder data;
  Engine engine;

  void SetUp() override {
    GameOptions options;
    options.seed = 2;
    options.dataDir = data.path();
    Game::setUp(engine, options);
    Game::start(engine, "Home");
    std::ostringstream out;
    ScriptRunner(engine, out)
        .run(
            "battle size=10 land=70 style=continent players=human,computer:2,computer:3 seed=21\nsettle\n"
            "nextday\nsettle\nnextday\nsettle\nnextday\nsettle\n",
            "session.txt");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
  }
  ReplayViewer& viewer() { return *ReplayViewer::viewer; }
  // Runs frames until the viewer has wound back or stepped to where it was sent (each frame
  // of the window spends only a little time on it).
  void arrive() {
    for (int i = 0; i < 5000 && viewer().busy(); ++i) frames(1);
  }
};

TEST_F(ReplayViewerSession, PlaysStepsAndWindsBackThroughTheRecording) {
  const auto replay = MatchRecorder::lastRecording();
  ASSERT_TRUE(replay);
  ASSERT_GE(replay->marks.size(), 6u);
  const std::string progress = fileText(data.file("level.sav")), snapshot = fileText(data.file("currentLevel.sav"));

  ReplayViewer::open(engine, replay);
  frames(1);  // the recorded level starts
  const size_t start = viewer().frame();
  frames(30);
  EXPECT_EQ(viewer().frame(), start + 30) << "1x: a recorded frame of 1/60 s for each";
  viewer().setSpeed(ReplayViewer::Speed::Fast);
  frames(10);
  EXPECT_EQ(viewer().frame(), start + 30 + 40) << "4x";
  EXPECT_TRUE(data.path() != engine.services().files.dataFolder()) << "a replay keeps nothing on disk";

  viewer().setSpeed(ReplayViewer::Speed::Instant);
  for (int i = 0; i < 5000 && viewer().frame() < viewer().lastFrame(); ++i) frames(1);
  ASSERT_EQ(viewer().frame(), viewer().lastFrame());
  EXPECT_EQ(viewer().message(), "The end of the recording.");
  EXPECT_EQ(BoardSignature::ofCurrentBoard(), replay->marks.back().board) << "the board the recording ends on";

  // Days back, one after another: each lands on the start of the day before.
  for (int back = 0; back < 3; ++back) {
    const size_t from = viewer().frame();
    viewer().stepDay(-1);
    arrive();
    const ReplayFile::Mark* expected = nullptr;
    for (const ReplayFile::Mark& m : replay->marks)
      if (m.frame < from) expected = &m;
    ASSERT_TRUE(expected);
    EXPECT_EQ(viewer().frame(), expected->frame);
    EXPECT_EQ(GameBoard::gameboard->day, expected->day);
    EXPECT_EQ(GameBoard::gameboard->currentTeam, expected->team);
    EXPECT_EQ(viewer().speed(), ReplayViewer::Speed::Paused);
  }
  // And a move forwards: the board changes, and stays paused there.
  const uint64_t atDay = BoardSignature::ofCurrentBoard();
  const size_t dayFrame = viewer().frame();
  viewer().stepAction(1);
  arrive();
  EXPECT_GT(viewer().frame(), dayFrame);
  EXPECT_NE(BoardSignature::ofCurrentBoard(), atDay);
  EXPECT_TRUE(viewer().message().empty()) << viewer().message();

#ifdef MARCHLANDS_HAS_SDL
  const auto shots = std::filesystem::path(MARCHLANDS_BINARY).parent_path() / "screenshots";
  std::filesystem::create_directories(shots);
  std::string error;
  EXPECT_TRUE(renderToPng(engine, (shots / "replay-viewer.png").string(), 1280, 720, &error)) << error;
#endif

  viewer().close();
  frames(3);
  EXPECT_FALSE(ReplayViewer::viewer);
  EXPECT_EQ(engine.services().files.dataFolder(), data.path());
  EXPECT_EQ(engine.sceneName(), "Home");
  EXPECT_EQ(fileText(data.file("level.sav")), progress);
  EXPECT_EQ(fileText(data.file("currentLevel.sav")), snapshot);
}

// The viewer's own controls take the player's taps and keys; the recorded match never sees
// them.
TEST_F(ReplayViewerSession, TakesThePlayersTapsAndKeysForItself) {
  ReplayViewer::open(engine, MatchRecorder::lastRecording());
  frames(2);
  engine.input().queueKeyDown("Space");
  frames(1);
  EXPECT_EQ(viewer().speed(), ReplayViewer::Speed::Paused);
  const size_t paused = viewer().frame();
  frames(10);
  EXPECT_EQ(viewer().frame(), paused);
  GameObject* instant = engine.findByName("ReplayInstant");
  ASSERT_TRUE(instant);
  const ScreenRect r = screenRectOf(*instant);
  engine.input().queuePointerDown({r.x + r.w / 2, r.y + r.h / 2});
  engine.input().queuePointerUp({r.x + r.w / 2, r.y + r.h / 2});
  frames(1);
  EXPECT_EQ(viewer().speed(), ReplayViewer::Speed::Instant);
  engine.input().queueKeyDown("Escape");
  frames(3);
  EXPECT_FALSE(ReplayViewer::viewer);
}

// The bar counts the days as the top bar does (the first is day 1) and lies whole on a phone
// held upright as on a wide window.
TEST_F(ReplayViewerSession, TheBarCountsDaysFromOneAndFitsEveryScreen) {
  ReplayViewer::open(engine, MatchRecorder::lastRecording());
  frames(2);
  EXPECT_EQ(GameBoard::gameboard->day, 0);
  EXPECT_EQ(viewer().status().rfind("Replay  -  day 1, team 1  -  ", 0), 0u) << viewer().status();
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{480, 854}, Vec2{360, 640}}) {
    engine.setScreenSize(screen);
    frames(1);
    for (const char* name :
         {"ReplayBar", "ReplayCharts", "ReplayDayBack", "ReplayActionBack", "ReplayPlay", "ReplayActionForward",
          "ReplayDayForward", "ReplaySpeed1", "ReplaySpeed4", "ReplayInstant", "ReplayGraphs", "ReplayClose"}) {
      const GameObject* control = engine.findByName(name);
      ASSERT_TRUE(control) << name;
      const ScreenRect r = screenRectOf(*control);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y)
          << name << " at " << r.x << ", " << r.y << " (" << r.w << " x " << r.h << ") on " << screen.x << " x "
          << screen.y;
    }
  }
}

// The end of a match shows its course and its code, and offers its replay, which plays the
// match to the same end.
TEST(ReplayAtTheEnd, TheEndOfAMatchOffersItsReplay) {
  TempFolder data;
  Engine engine;
  GameOptions options;
  options.seed = 5;
  options.dataDir = data.path();
  Game::setUp(engine, options);
  Game::start(engine, "Home");
  std::string script =
      "setting computerSpeed instant\nbattle size=8 land=70 style=continent "
      "players=human,computer:3 seed=12\nsettle\n";
  for (int i = 0; i < 40; ++i) script += "key Enter\nsettle\n";
  std::ostringstream out;
  ScriptRunner(engine, out).run(script, "session.txt");
  ASSERT_TRUE(GameBoard::gameboard->gameOver);
  const auto replay = MatchRecorder::lastRecording();
  ASSERT_TRUE(replay && replay->end);
  EXPECT_EQ(replay->endedBy, "over");

  const GameObject* code = engine.findByName("gameOverCode");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->get<Label>()->text, "Map code  " + BattleCode::of(*BattleMode::battleMode).text());
  const GameObject* land = engine.findByName("LandChart");
  ASSERT_TRUE(land);
  EXPECT_EQ(land->get<Chart>()->series.size(), 2u);
  EXPECT_EQ(land->get<Chart>()->series[0].values.size(), MatchHistory::current->samples().size());
  const GameObject* days = engine.findByName("ChartDays");
  ASSERT_TRUE(days);
  EXPECT_EQ(days->get<Label>()->text, "Day 1 to " + std::to_string(GameBoard::gameboard->day + 1))
      << "the days as the top bar and the figures count them";

  ScriptRunner(engine, out).run("press WatchReplayButton\n", "watch.txt");
  ASSERT_TRUE(ReplayViewer::viewer);
  ReplayViewer::viewer->setSpeed(ReplayViewer::Speed::Instant);
  for (int i = 0; i < 5000 && ReplayViewer::viewer->frame() < ReplayViewer::viewer->lastFrame(); ++i)
    engine.frame(1.0f / 60);
  EXPECT_EQ(ReplayViewer::viewer->frame(), replay->frames.empty() ? 0u : ReplayViewer::viewer->lastFrame());
  EXPECT_TRUE(ReplayViewer::viewer->message().find("end of the recording") != std::string::npos)
      << ReplayViewer::viewer->message();
  EXPECT_TRUE(GameBoard::gameboard->gameOver) << "the replay ends as the match did";
  EXPECT_EQ(BoardSignature::ofCurrentBoard(), replay->end->board);
}

}  // namespace
}  // namespace ml::test
