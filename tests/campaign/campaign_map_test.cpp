#include "campaign/campaign_fixture.h"
#include "rules/ad_manager.h"

namespace ml::test {
namespace {

class CampaignMapTest : public CampaignFixture {};

TEST_F(CampaignMapTest, ACompletedLevelRevealsTheNextOneThroughAPathPointAndNothingBeyond) {
  data->map1CompletedLevels = {1, 2};
  open("MapOwn");
  EXPECT_EQ(state("Level1"), "completed");
  EXPECT_EQ(state("Level2"), "completed");
  EXPECT_EQ(picture("Level2"), "node-completed");
  EXPECT_EQ(state("Path-a"), "shown");  // on the way to a shown level
  EXPECT_EQ(state("Level3"), "new");
  EXPECT_EQ(picture("Level3"), "node-new");
  EXPECT_EQ(state("Level100"), "new");
  EXPECT_EQ(picture("Level100"), "node-special");  // a node with its own pictures keeps them
  EXPECT_EQ(state("Level4"), "hidden");
  EXPECT_TRUE(logged("Map levels: 6"));

  data->map1CompletedLevels = {};  // a fresh map: the first level only
  open("MapOwn");
  EXPECT_EQ(state("Level1"), "shown");
  EXPECT_EQ(state("Level2"), "hidden");
  EXPECT_EQ(state("Path-a"), "hidden") << "no road leads to it yet";
  EXPECT_EQ(LevelNode::levelList.size(), 6u) << "the nodes of the earlier visit are gone";
}

TEST_F(CampaignMapTest, AWalkOfThreeStepsPassesThroughTheNodesBetweenAndEndsWithItsFlagsCleared) {
  data->map1CompletedLevels = {1, 2};
  data->map1CurrentLevelId = 2;
  open("MapOwn");
  EXPECT_EQ(map().getCurrentLevel(), &node("Level2"));
  data->map1CompletedLevels = {1, 2, 3};
  data->map1CurrentLevelId = 1;
  open("MapOwn");
  engine.log().clearCaptured();
  tap("Level3");
  // The search runs from the tapped node back to the figure; the walk from the figure on.
  const std::vector<std::string> chain{"Level1", "Level2", "Path-a", "Level3"};
  std::vector<std::string> walk;
  for (const Ref<LevelNode>& n : map().getPath()) walk.push_back(n->gameObject().name());
  EXPECT_EQ(walk, chain);
  std::vector<std::string> logged;  // the search writes the chain from the figure's node on
  for (const std::string& line : engine.log().captured())
    if (line.rfind("Level", 0) == 0 || line.rfind("Path-", 0) == 0) logged.push_back(line);
  EXPECT_EQ(logged, chain);
  std::vector<std::string> passed;
  bool movedRight = false;
  for (int i = 0; i < 2000 && figure().target; ++i) {
    frame();
    movedRight = movedRight || figure().gameObject().flag("moveRight");
    if (LevelNode* on = map().getCurrentLevel(); on && (passed.empty() || passed.back() != on->gameObject().name()))
      passed.push_back(on->gameObject().name());
  }
  EXPECT_EQ(passed, chain);
  EXPECT_TRUE(movedRight);
  EXPECT_FALSE(figure().isMoving);
  for (const char* flag : {"moveRight", "moveLeft", "moveUp"}) EXPECT_FALSE(figure().gameObject().flag(flag)) << flag;
  EXPECT_EQ(figure().gameObject().position(), (Vec3{8, 2, -1}));
  EXPECT_EQ(data->map1CurrentLevelId, 1) << "walking chooses no level; starting one does";
}

TEST_F(CampaignMapTest, AmongEqualRoutesTheSearchTakesTheNodesInTheOrderOfTheirConnections) {
  useMap(
      "map id=1 scene=MapOwn width=20 height=10 last=4\n"
      "level 1 x=2 y=5 next=2,3\n"
      "level 2 x=5 y=8 next=4\n"
      "level 3 x=5 y=2 next=4\n"
      "level 4 x=8 y=5\n");
  data->map1CompletedLevels = {1, 2, 3};
  open("MapOwn");
  map().findPathToTargetLevel(node("Level4"), node("Level1"));
  std::vector<std::string> walk;
  for (const Ref<LevelNode>& n : map().getPath()) walk.push_back(n->gameObject().name());
  // From level 4 the search meets 2 before 3 (4's connections in the order they were made).
  EXPECT_EQ(walk, (std::vector<std::string>{"Level1", "Level2", "Level4"}));
}

TEST_F(CampaignMapTest, TheSearchEndsForFarAndForUnreachableNodes) {
  // 120 path points between level 1 and level 2: farther than any search bound of 100 steps.
  std::string text = "map id=1 scene=MapOwn width=200 height=10 speed=400 last=2\nlevel 1 x=1 y=1 next=p0\n";
  for (int i = 0; i < 120; ++i)
    text += "point p" + std::to_string(i) + " x=" + std::to_string(2 + i) +
            " y=1 next=" + (i == 119 ? std::string("2") : "p" + std::to_string(i + 1)) + "\n";
  text += "level 2 x=130 y=1\nlevel 3 x=5 y=8\n";  // level 3 lies on no road
  useMap(text);
  data->map1CompletedLevels = {1};
  open("MapOwn");
  node("Level2").gameObject().setActive(true);
  node("Level3").gameObject().setActive(true);
  map().findPathToTargetLevel(node("Level2"), node("Level1"));
  EXPECT_EQ(map().getPath().size(), 122u);
  EXPECT_TRUE(map().findPathToTargetLevel(node("Level3"), node("Level1")).empty());
  EXPECT_TRUE(logged("No path from Level3 to Level1"));
  tap("Level3");
  EXPECT_FALSE(figure().target) << "no walk towards a node without a road";
  tap("Level2");
  walk(5000);
  EXPECT_EQ(map().getCurrentLevel(), &node("Level2"));
}

TEST_F(CampaignMapTest, TappingTheFiguresNodeStartsItsLevelOnceAfterAFifthOfASecond) {
  data->map1CompletedLevels = {1};
  open("MapOwn");
  tap("Level1");
  EXPECT_TRUE(map().startingLevel());
  EXPECT_TRUE(figure().gameObject().flag("gameStart"));
  EXPECT_EQ(board->playedLevelInRow, 1);
  tap("Level1");  // a second tap while the level starts
  frame(4);
  EXPECT_EQ(engine.sceneName(), "MapOwn");
  seconds(0.25f);
  EXPECT_EQ(engine.sceneName(), "Map1Level1");
  EXPECT_EQ(events("LevelStart"), 1);
  EXPECT_EQ(board->playedLevelInRow, 1);
  const auto& start = engine.services().analytics.sent().back();
  EXPECT_EQ(start.params, (Analytics::Params{{"Map", 1}, {"Level", 1}}));

  // The progress file remembers the chosen level.
  data->map1CurrentLevelId = 7;
  data->load();
  EXPECT_EQ(data->map1CurrentLevelId, 1);
}

TEST_F(CampaignMapTest, APressThatGoesOnToDragTheViewNeitherWalksNorStartsALevel) {
  data->map1CompletedLevels = {1, 2};
  open("MapOwn");
  auto drag = [&](const std::string& from) {
    const Vec2 screen = Camera::main()->worldToScreen(node(from).gameObject().position().xy());
    engine.input().queuePointerDown(screen);
    frame();
    engine.input().queuePointerMove(screen + Vec2{-60, 0});
    frame();
    engine.input().queuePointerUp(screen + Vec2{-60, 0});
    frame();
  };
  drag("Level2");
  EXPECT_FALSE(figure().target);
  drag("Level1");  // the figure's own node
  EXPECT_FALSE(map().startingLevel());
  tap("Level2");  // a tap still walks
  EXPECT_TRUE(figure().target);
}

TEST_F(CampaignMapTest, AMapWithNoLevelWonYetTellsHowItIsPlayedUntilALevelStarts) {
  open("MapOwn");
  EXPECT_TRUE(map().hint->activeSelf());
  tap("Level1");
  frame();
  EXPECT_FALSE(map().hint->activeSelf());
  data->map1CompletedLevels = {1};
  open("MapOwn");
  EXPECT_FALSE(map().hint->activeSelf());
}

TEST_F(CampaignMapTest, ALevelWithoutItsScreenCanBeWalkedToButNotStarted) {
  std::string secondMap = kSmallMap;
  secondMap.replace(secondMap.find("id=1"), 4, "id=2");  // only the first level of map 2 has a screen
  useMap(secondMap, {1});
  data->map2CompletedLevels = {1, 2};
  open("MapOwn");
  EXPECT_FALSE(node("Level3").playable);
  tap("Level3");
  walk();
  EXPECT_EQ(map().getCurrentLevel(), &node("Level3"));
  tap("Level3");
  seconds(0.5f);
  EXPECT_EQ(engine.sceneName(), "MapOwn");
  EXPECT_FALSE(map().startingLevel());
  EXPECT_EQ(map().levelNotice->findChild("Text")->get<Label>()->text, "Level 3 is still being built");
  EXPECT_EQ(events("LevelStart"), 0);
  seconds(3);
  EXPECT_FALSE(map().levelNotice->activeSelf());
}

TEST_F(CampaignMapTest, AStoredLevelThatNamesNoNodePutsTheFigureOnTheFirstLevel) {
  data->map1CurrentLevelId = 57;
  open("MapOwn");
  EXPECT_EQ(map().getCurrentLevel(), &node("Level1"));
  EXPECT_EQ(data->map1CurrentLevelId, 1);
  EXPECT_TRUE(logged("The current level 57 has no node on this map; the figure stands on level 1"));

  data->map1CurrentLevelId = 4;  // a hidden node: it is shown under the figure
  open("MapOwn");
  EXPECT_EQ(map().getCurrentLevel(), &node("Level4"));
  EXPECT_TRUE(node("Level4").gameObject().activeSelf());
}

TEST_F(CampaignMapTest, TheFirstWinOfTheLastLevelStartsTheEndSequenceOnce) {
  data->map1CompletedLevels = {1, 2, 3, 4};
  data->map1CurrentLevelId = 4;
  data->newCompletedLevel = 4;
  open("MapOwn");
  EXPECT_EQ(data->newCompletedLevel, 0);
  EXPECT_EQ(map().endSequenceShown(), (std::vector<std::string>{"Background"}));
  tap("Level3");
  EXPECT_FALSE(figure().target) << "the end sequence takes the taps";
  // Each part fades in after the one before it has; the button comes 4 s after the last.
  std::vector<std::string> order{"Background"};
  std::vector<double> when{engine.time()};
  auto opaque = [&](const char* name) {
    GameObject* part = map().theEndCanvas->findChild("Texts")->findChild(name);
    const Label* l = part->get<Label>();
    return part->get<Picture>() ? part->get<Picture>()->color.a >= 0.98f : l && l->color.a >= 0.98f;
  };
  double medalDone = 0;
  for (int i = 0; i < 60 * 40; ++i) {
    frame();
    for (const std::string& name : map().endSequenceShown())
      if (std::find(order.begin(), order.end(), name) == order.end()) {
        order.push_back(name);
        when.push_back(engine.time());
        if (name == "Thank you") {
          EXPECT_TRUE(opaque("The End"));
        }
      }
    if (!medalDone && order.back() == "Medal" && opaque("Medal")) medalDone = engine.time();
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"Background", "Texts", "The End", "Thank you", "Presented", "Medal", "Button"}));
  EXPECT_NEAR(when.back() - medalDone, 4.0, 0.1);

  open("MapOwn");  // the next visit, and a win of level 4 again (no first win)
  EXPECT_TRUE(map().endSequenceShown().empty());
}

TEST_F(CampaignMapTest, AfterAFirstWinAtLevelTwentyTheRatingBoxIsShownAndHoldsTheTaps) {
  auto adverts = std::make_unique<ReadyAdverts>();
  ReadyAdverts* ads = adverts.get();
  engine.services().setAdverts(std::move(adverts));
  board->adsDayCounter = 20;
  useMap("map id=1 scene=MapOwn width=20 height=10 last=21\nlevel 20 x=2 y=2 next=21\nlevel 21 x=4 y=2\n", {20, 21});
  data->map1CompletedLevels = {20};
  data->map1CurrentLevelId = 20;
  data->newCompletedLevel = 20;
  engine.services().app.storeAddress = "https://store.example.net/app/";
  open("MapOwn");
  EXPECT_TRUE(map().rateBox->activeSelf());
  EXPECT_TRUE(data->rateBoxShown);
  EXPECT_EQ(ads->asked, 0) << "no advert is asked for";
  EXPECT_EQ(board->adsDayCounter, 20);
  EXPECT_TRUE(map().playWinSound) << "the sound waits for the box";
  tap("Level21");
  EXPECT_FALSE(figure().target);
  map().setRatingBoxActive(false);
  tap("Level21");
  EXPECT_TRUE(figure().target);
  data->rateBoxShown = false;
  data->load();
  EXPECT_TRUE(data->rateBoxShown) << "saved";

  data->newCompletedLevel = 21;  // the box is shown once only: now the advert's turn
  data->map1CurrentLevelId = 21;
  open("MapOwn");
  EXPECT_FALSE(map().rateBox->activeSelf());
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(board->adsDayCounter, 0);
  EXPECT_TRUE(map().playWinSound) << "the sound waits for the advert";
  ads->done(Adverts::Result::Finished);
  EXPECT_TRUE(logged("The ad was successfully shown."));
  EXPECT_FALSE(map().playWinSound);
  EXPECT_EQ(map().sound->clip().name, "new-level");
}

TEST_F(CampaignMapTest, TheTapThatClosesTheRatingBoxIsTheBoxsAndNotTheLevelsBeneathIt) {
  // The map is narrower than the screen, so the view stands still wherever the nodes lie: the
  // first visit finds the point of the map under the box's "Later", the second puts the
  // figure's level there.
  engine.services().app.storeAddress = "https://store.example.net/app/";
  data->map1CompletedLevels = {20};
  data->map1CurrentLevelId = 20;
  auto openWithLevelAt = [&](Vec2 at) {
    useMap("map id=1 scene=MapOwn width=16 height=10 last=21\nlevel 20 x=" + std::to_string(at.x) +
               " y=" + std::to_string(at.y) + " next=21\nlevel 21 x=2 y=2\n",
           {20, 21});
    data->newCompletedLevel = 20;
    data->rateBoxShown = false;
    open("MapOwn");
  };
  openWithLevelAt({14, 8});
  ASSERT_TRUE(map().rateBox->activeSelf());
  const ScreenRect later = screenRectOf(*engine.findByName("LaterButton"));
  const Vec2 screen{later.x + later.w / 2, later.y + later.h / 2};
  openWithLevelAt(Camera::main()->screenToWorld(screen));
  ASSERT_TRUE(map().rateBox->activeSelf());
  ASSERT_EQ(map().getCurrentLevel(), &node("Level20"));
  ASSERT_EQ(controlAt(screen), engine.findByName("LaterButton"));
  engine.input().queuePointerDown(screen);  // a quick tap: pressed and let go within a frame
  engine.input().queuePointerUp(screen);
  frame();
  EXPECT_FALSE(map().rateBox->activeSelf());
  EXPECT_FALSE(map().startingLevel()) << "the level under the button does not start";
  tap("Level20");  // the next tap is the map's again
  EXPECT_TRUE(map().startingLevel());
}

TEST_F(CampaignMapTest, ABuildWithoutAStorePageAsksForNoRating) {
  useMap("map id=1 scene=MapOwn width=20 height=10 last=21\nlevel 20 x=2 y=2 next=21\nlevel 21 x=4 y=2\n", {20, 21});
  data->map1CompletedLevels = {20};
  data->map1CurrentLevelId = 20;
  data->newCompletedLevel = 20;
  engine.services().app.storeAddress = "";
  open("MapOwn");
  EXPECT_FALSE(map().rateBox->activeSelf());
  EXPECT_FALSE(data->rateBoxShown) << "a build with a store page still asks once";
  tap("Level21");
  EXPECT_TRUE(figure().target) << "nothing holds the taps";
}

TEST_F(CampaignMapTest, AdvertsComeOnceEveryFifteenDaysEvenWhenNoneIsReady) {
  board->adsDayCounter = 14;
  EXPECT_FALSE(AdManager::triggerShowAds());
  EXPECT_EQ(board->adsDayCounter, 14);
  EXPECT_TRUE(logged("AdsDayCounter14"));
  board->adsDayCounter = 15;
  EXPECT_FALSE(AdManager::triggerShowAds()) << "this build never has an advert";
  EXPECT_EQ(board->adsDayCounter, 0);

  auto adverts = std::make_unique<ReadyAdverts>();
  ReadyAdverts* ads = adverts.get();
  engine.services().setAdverts(std::move(adverts));
  board->adsDayCounter = 15;
  EXPECT_TRUE(AdManager::triggerShowAds());
  EXPECT_EQ(ads->shown, 1);
}

TEST_F(CampaignMapTest, TheWinSoundOfAFirstWinPlaysOnArrivalUnlessAnAdvertOrTheBoxHoldsIt) {
  // Map 1 from level 5 without an advert: at once.
  useMap("map id=1 scene=MapOwn width=20 height=10 last=6\nlevel 5 x=2 y=2 next=6\nlevel 6 x=4 y=2\n", {5, 6});
  data->map1CompletedLevels = {5};
  data->map1CurrentLevelId = 5;
  data->newCompletedLevel = 5;
  open("MapOwn");
  EXPECT_FALSE(map().playWinSound);
  EXPECT_EQ(map().sound->clip().name, "new-level");

  // Below level 5 the screen plays it a moment later, as the new level appears.
  data->newCompletedLevel = 1;
  data->map1CurrentLevelId = 1;
  data->map1CompletedLevels = {1};
  useMap(kSmallMap);
  open("MapOwn");
  EXPECT_TRUE(map().playWinSound);
  seconds(0.7f);
  EXPECT_FALSE(map().playWinSound);

  const std::vector<Adverts::Result> results{Adverts::Result::Failed, Adverts::Result::Skipped};
  const char* lines[] = {"The ad failed to be shown.", "The ad was skipped before reaching the end."};
  for (size_t i = 0; i < results.size(); ++i) {
    map().playWinSound = true;
    map().handleAdvertisementResult(results[i]);
    EXPECT_TRUE(logged(lines[i]));
    EXPECT_FALSE(map().playWinSound);
  }
  map().playWinSound = true;
  map().handleAdvertisementResult(Adverts::Result::Other);
  EXPECT_TRUE(map().playWinSound) << "any other result ends the callback";
}

TEST_F(CampaignMapTest, TheHomeButtonAndTheBackKeyGoToTheMainMenu) {
  open("MapOwn");
  GameObject* button = engine.findByName("HomeButton");
  ASSERT_TRUE(button);
  button->get<Button>()->press();
  frame();
  EXPECT_EQ(engine.sceneName(), "Home");

  open("MapOwn");
  engine.input().queueKeyDown("Escape");
  engine.input().queueKeyUp("Escape");
  frame();
  EXPECT_EQ(engine.sceneName(), "Home");
}

TEST_F(CampaignMapTest, WithoutTheObjectsOfTheWholeRunTheScreenOpensPreloadFirst) {
  engine.destroy(data->gameObject());
  open("MapOwn");
  frame();
  EXPECT_EQ(engine.sceneName(), "preload");
}

}  // namespace
}  // namespace ml::test
