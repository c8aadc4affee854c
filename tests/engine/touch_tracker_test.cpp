// The fingers of a touch screen as both back ends hand them to the game.
#include "engine/touch_tracker.h"

#include <gtest/gtest.h>

namespace ml {
namespace {

TEST(TouchTracker, EachFrameReportsTheFingersAndTheirMovementDuringIt) {
  Input input;
  TouchTracker fingers;
  fingers.press(7, {10, 10});
  fingers.press(9, {50, 50});
  EXPECT_TRUE(fingers.move(7, {14, 10}));
  EXPECT_TRUE(fingers.move(7, {16, 13}));  // two moves in one frame add up
  EXPECT_FALSE(fingers.move(3, {0, 0})) << "a touch that began elsewhere is no finger of ours";
  fingers.endFrame(input);
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].position, (Vec2{16, 13}));
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{6, 3}));
  EXPECT_EQ(input.touches()[1].deltaPosition, (Vec2{}));

  fingers.endFrame(input);  // a still frame: the fingers stay, without movement
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{}));

  fingers.release(7);
  fingers.release(9);
  fingers.endFrame(input);  // the last finger lifted: the input hears of it once
  input.beginFrame();
  EXPECT_TRUE(input.touches().empty());
}

}  // namespace
}  // namespace ml
