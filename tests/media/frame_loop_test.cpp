#include "media/frame_loop.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace ml {
namespace {

// A camera over one picture and a capital's glow; each frame runs as a back end runs it.
class FrameLoopTest : public ::testing::Test {
 protected:
  Engine engine;
  Picture* glow = nullptr;
  FrameLoop loop{DrawOptions{}, FrameRates{}, 0};

  FrameLoopTest() {
    engine.setScreenSize({800, 600});
    GameObject& camera = engine.create("Main Camera");
    camera.setPosition({0, 0, -10});
    camera.add<Camera>().orthographicSize = 4;
    engine.create("knight").add<Picture>().picture = "knight1";
    glow = &engine.create("capital").add<Picture>();
    glow->glow = 0.1f;
  }

  // One frame at `now`; gives the engine's step.
  float frame(double now, bool touched = false) {
    const float step = loop.begin(now, touched);
    engine.frame(step);
    loop.build(engine);
    loop.end(engine);
    return step;
  }
};

TEST_F(FrameLoopTest, FramesComeWhileTheSceneChangesSlowerWhileOnlyGlowsPulseAndNotWhenStill) {
  frame(0);
  EXPECT_EQ(loop.pace(), FramePace::Busy) << "the first picture is a change";
  EXPECT_NEAR(loop.wait(0.005), 1 / 60.0 - 0.005, 1e-9);
  EXPECT_EQ(loop.wait(0.5), 0) << "a late frame is due at once";

  frame(0.02);
  EXPECT_EQ(loop.pace(), FramePace::Idle);
  EXPECT_EQ(loop.wait(0.02), 1) << "a still screen looks in once a second";

  glow->glow = 0.3f;
  frame(1);
  EXPECT_EQ(loop.pace(), FramePace::Ambient);
  EXPECT_NEAR(loop.wait(1), 1 / 30.0, 1e-9);

  frame(1.1, true);
  EXPECT_EQ(loop.pace(), FramePace::Busy) << "the player's input";
}

TEST_F(FrameLoopTest, TheStepIsTheTimeSinceTheLastFrameButATenthOfASecondAtMost) {
  EXPECT_FLOAT_EQ(frame(0.016), 0.016f);
  EXPECT_FLOAT_EQ(frame(5), 0.1f) << "a frame after a long wait does not leap ahead";
  EXPECT_FLOAT_EQ(frame(5.05), 0.05f);
}

}  // namespace
}  // namespace ml
