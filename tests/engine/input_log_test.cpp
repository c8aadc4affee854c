#include "engine/input_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace ml {
namespace {

Input::Events pointer(Vec2 at, int downs, int ups) {
  Input::Events e;
  e.moved = true;
  e.pointer = at;
  e.downs = downs;
  e.ups = ups;
  return e;
}

// Every kind of event comes back from the text as it went in, with its frame and time step.
TEST(InputLog, ReadsBackEveryEventInItsFrame) {
  InputLog log({1280, 720}, false, 1 << 20);
  std::vector<std::pair<float, Input::Events>> frames;
  frames.push_back({1.0f / 60, {}});
  frames.push_back({1.0f / 60, {}});
  frames.push_back({1.0f / 60, pointer({640.25f, 0.1f}, 1, 0)});
  frames.push_back({1.0f / 30, pointer({652.5f, 3.75f}, 0, 1)});
  Input::Events keys;
  keys.presses = {{"Enter", false, false}, {"Z", true, false}, {"Left", false, true}};
  keys.keyChanges = {{"Left", true}, {"Enter", false}};
  keys.allUp = true;
  keys.wheel = -1.5f;
  frames.push_back({0, keys});
  Input::Events fingers;
  fingers.touchesSet = true;
  fingers.touches = {{{10, 20}, {1, -1}}, {{300.5f, 400}, {0, 0}}};
  frames.push_back({1.0f, fingers});
  frames.push_back({0.0171f, {}});  // a desktop's uneven step
  for (const auto& [dt, events] : frames) log.add(dt, events, {1280, 720});
  log.add(1.0f / 60, {}, {800, 600});

  const std::vector<InputLog::Frame> read = InputLog::parse(log.text());
  ASSERT_EQ(read.size(), frames.size() + 1);
  EXPECT_EQ(read[0].ticks, 16);
  EXPECT_EQ(read[3].ticks, 32);
  EXPECT_EQ(read[5].ticks, 960);
  EXPECT_EQ(read[6].ticks, 16);
  EXPECT_TRUE(read[0].events.empty());
  EXPECT_EQ(read[2].events.pointer, (Vec2{640.25f, 0.1f}));
  EXPECT_EQ(read[2].events.downs, 1);
  EXPECT_EQ(read[3].events.ups, 1);
  EXPECT_EQ(read[4].events.presses.size(), 3u);
  EXPECT_TRUE(read[4].events.presses[1].ctrl);
  EXPECT_TRUE(read[4].events.presses[2].repeat);
  EXPECT_EQ(read[4].events.keyChanges, keys.keyChanges);
  EXPECT_TRUE(read[4].events.allUp);
  EXPECT_EQ(read[4].events.wheel, -1.5f);
  ASSERT_EQ(read[5].events.touches.size(), 2u);
  EXPECT_EQ(read[5].events.touches[1].position, (Vec2{300.5f, 400}));
  EXPECT_EQ(read[5].events.touches[0].deltaPosition, (Vec2{1, -1}));
  EXPECT_FALSE(read[6].screen);
  EXPECT_EQ(read[7].screen, (Vec2{800, 600}));
  // The steps of the usual frames lie on the log's grid exactly.
  EXPECT_EQ(InputLog::secondsOf(InputLog::ticksOf(1.0f / 60)), 1.0f / 60);
  EXPECT_EQ(InputLog::secondsOf(InputLog::ticksOf(1.0f)), 1.0f);
  EXPECT_EQ(InputLog::secondsOf(InputLog::ticksOf(0.1f)), 0.1f);
}

// A pointer that only hovers costs nothing; its place is kept for the frame that reads it.
TEST(InputLog, KeepsAPointersMovesOnlyWhereAFrameReadsThem) {
  InputLog log({1280, 720}, false, 1 << 20);
  Input::Events hover;
  hover.moved = true;
  for (int i = 0; i < 100; ++i) {
    hover.pointer = {static_cast<float>(i), 5};
    log.add(1.0f / 60, hover, {1280, 720});
  }
  Input::Events press;
  press.downs = 1;
  log.add(1.0f / 60, press, {1280, 720});
  hover.pointer = {7, 7};
  log.add(1.0f / 60, hover, {1280, 720});  // a drag: the held pointer's moves count
  EXPECT_EQ(log.text(), "16*100\n16 m 99 5 d 1\n16 m 7 7\n");
}

TEST(InputLog, StopsAtItsBoundAndSaysSo) {
  InputLog log({1280, 720}, false, 64);
  for (int i = 0; i < 50; ++i) log.add(1.0f / 60, pointer({1, 1}, 1, 1), {1280, 720});
  EXPECT_TRUE(log.full());
  EXPECT_LE(log.text().size(), 64u);
  EXPECT_LT(InputLog::parse(log.text()).size(), 50u);
}

TEST(InputLog, NamesTheLineItCannotRead) {
  for (const char* bad : {"16 q", "x", "16*0", "16 m 1", "16*3 d 1", "16 k Enter z", "99999999"}) {
    try {
      InputLog::parse(std::string("16\n") + bad + "\n");
      ADD_FAILURE() << bad << " was read";
    } catch (const InputLogError& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

// The engine logs the frames it runs, on the log's grid, and a log queued again gives the
// same input frame by frame.
TEST(InputLog, TheEngineLogsItsFramesAndALogReplaysThem) {
  std::vector<std::string> seen, replayed;
  auto watch = [](Engine& engine, std::vector<std::string>& out) {
    const Input& in = engine.input();
    out.push_back(std::to_string(engine.time()) + " " + std::to_string(in.pointerPosition().x) + " " +
                  std::to_string(in.primaryDown()) + std::to_string(in.primaryHeld()) + " " +
                  std::to_string(in.keyPressed("Space")));
  };
  InputLog log({1280, 720}, false, 1 << 20);
  {
    Engine engine;
    engine.setInputLog(&log);
    for (int i = 0; i < 30; ++i) {
      if (i == 5) engine.input().queuePointerDown({100, 50});
      if (i == 9) engine.input().queuePointerUp({120, 50});
      if (i == 12) engine.input().queueKeyDown("Space");
      engine.frame(i % 3 ? 1.0f / 60 : 0.0173f);
      watch(engine, seen);
    }
  }
  Engine engine;
  for (const InputLog::Frame& f : InputLog::parse(log.text())) {
    engine.input().queue(f.events);
    engine.frame(InputLog::secondsOf(f.ticks));
    watch(engine, replayed);
  }
  EXPECT_EQ(seen, replayed);
}

}  // namespace
}  // namespace ml
