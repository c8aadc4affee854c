#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui.h"
#include "presentation/fade_in_script.h"
#include "presentation/move_to.h"
#include "presentation/popup_text.h"
#include "presentation/pulse.h"

namespace ml {
namespace {

// Frames of 0.02 s: one popup step each.
constexpr float kStep = 0.02f;

TEST(Effects, APopupRisesForThirtyTwoStepsAndRemovesItself) {
  Engine engine;
  GameObject& popup = engine.create("IncomeChange");
  popup.add<PopupText>();
  engine.create("Icon", "", &popup).add<Picture>();
  engine.create("Text", "", &popup).add<Label>().text = "+5";
  Ref<GameObject> shown(&popup);
  popup.get<PopupText>()->startFading();
  int frames = 0;
  float top = 0;
  while (shown && frames < 100) {
    top = shown->position().y;
    engine.frame(kStep);
    ++frames;
  }
  EXPECT_FALSE(shown);
  EXPECT_EQ(frames, 32);
  EXPECT_NEAR(top, 0.64f, 1e-4f);
}

TEST(Effects, APopupStaysOpaqueForTenStepsThenFades) {
  Engine engine;
  GameObject& popup = engine.create("IncomeChange");
  popup.add<PopupText>();
  engine.create("Icon", "", &popup).add<Picture>();
  Label& text = engine.create("Text", "", &popup).add<Label>();
  popup.get<PopupText>()->startFading();
  for (int step = 1; step <= 11; ++step) {  // 1.5 down to 1.0: opaque
    EXPECT_FLOAT_EQ(text.color.a, 1.0f) << "step " << step;
    engine.frame(kStep);
  }
  EXPECT_NEAR(text.color.a, 0.95f, 1e-5f);
}

TEST(Effects, ACoinAimedAtItsOwnCellEndsAtOnceWithItsSound) {
  Engine engine;
  GameObject& coin = engine.create("Coin");
  coin.setPosition({3, 4, 0});
  coin.add<Picture>();
  MoveTo& move = coin.add<MoveTo>();
  int sounds = 0;
  move.arrived = [&] { ++sounds; };
  Ref<GameObject> flying(&coin);
  move.startMoving({3, 4, 0}, 0);
  EXPECT_EQ(sounds, 1);
  EXPECT_FALSE(flying);
}

TEST(Effects, ACoinGlidesToItsTargetAfterItsDelay) {
  Engine engine;
  GameObject& coin = engine.create("Coin");
  coin.add<Picture>();
  MoveTo& move = coin.add<MoveTo>();
  bool arrived = false;
  move.arrived = [&] { arrived = true; };
  move.startMoving({1.5f, 0, 0}, 0.5f);
  EXPECT_EQ(coin.get<Picture>()->color.a, 0);       // unseen while it waits
  for (int i = 0; i < 9; ++i) engine.frame(0.05f);  // 0.45 s of the delay
  EXPECT_EQ(coin.get<Picture>()->color.a, 0);
  EXPECT_FALSE(arrived);
  int frames = 0;
  while (!arrived && frames < 40) {
    engine.frame(1.0f / 60);
    ++frames;
  }
  EXPECT_TRUE(arrived);
  EXPECT_GE(frames, 10);  // 1.5 units at 0.15 a frame once the delay is over
  EXPECT_LE(frames, 14);
}

TEST(Effects, SwitchingAPulseOffResetsItsGlowInTheSameFrame) {
  Engine engine;
  GameObject& capital = engine.create("Capital");
  capital.add<Picture>();
  Pulse& pulse = capital.add<Pulse>();
  pulse.setActivated(true);
  for (int i = 0; i < 30; ++i) engine.frame(0.05f);
  EXPECT_GT(capital.get<Picture>()->glow.value_or(0), 0);
  EXPECT_LE(capital.get<Picture>()->glow.value_or(0), 0.5f + 0.05f / 3.5f);
  pulse.setActivated(false);
  engine.frame(0.05f);
  EXPECT_EQ(capital.get<Picture>()->glow.value_or(0), 0);
}

TEST(Effects, FadesCallBackWhenTheyAreDone) {
  Engine engine;
  GameObject& note = engine.create("NextDayNote");
  Label& text = note.add<Label>();
  bool out = false;
  note.add<FadeOutScript>().startFading([&] { out = true; });
  EXPECT_EQ(text.color.a, 1);
  double seconds = 0;
  while (!out && seconds < 5) {
    engine.frame(0.02f);
    seconds += 0.02;
  }
  EXPECT_TRUE(out);
  EXPECT_NEAR(seconds, 0.4 + 22 * 0.02, 0.05);  // the wait, then steps of 0.05 down to below -0.05
  EXPECT_TRUE(note.activeSelf());               // the object stays

  GameObject& title = engine.create("The End");
  Picture& picture = title.add<Picture>();
  bool in = false;
  title.add<FadeInScript>().startFading([&] { in = true; });
  EXPECT_EQ(picture.color.a, 0);
  for (int i = 0; i < 400 && !in; ++i) engine.frame(0.05f);
  EXPECT_TRUE(in);
  EXPECT_GT(picture.color.a, 0.9f);
}

}  // namespace
}  // namespace ml
