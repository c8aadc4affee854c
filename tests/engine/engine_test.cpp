#include "engine/engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace ml {
namespace {

struct Recorder : PartOf<Recorder> {
  std::vector<std::string>* events = nullptr;
  std::string tag;
  bool hasUpdate() const override { return true; }
  void wake() override { events->push_back(tag + ":wake"); }
  void start() override { events->push_back(tag + ":start"); }
  void update() override { events->push_back(tag + ":update"); }
  void destroyed() override { events->push_back(tag + ":destroyed"); }
};

TEST(Engine, HooksRunInLifecycleOrder) {
  std::vector<std::string> events;  // outlives the engine, whose end runs the destroyed hooks
  Engine engine;
  auto& t = engine.createTemplate("t");
  auto& tr = t.add<Recorder>();
  tr.events = &events;
  tr.tag = "t";
  engine.instantiate(t, {1, 2, 0});
  EXPECT_EQ(events, std::vector<std::string>{"t:wake"});
  engine.frame(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"t:wake", "t:start", "t:update"}));
}

TEST(Engine, WeakReferencesReadNoneOnceDestroyed) {
  Engine engine;
  auto& o = engine.create("a", "Unit");
  Ref<GameObject> ref(&o);
  EXPECT_TRUE(ref);
  engine.destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.findByKind("Unit"), nullptr);
}

// refersTo(p) answers get() == p, also once the object has gone and its place may hold another.
TEST(Engine, AWeakReferenceRefersToItsObjectOnlyWhileItLives) {
  Engine engine;
  auto& a = engine.create("a", "Unit");
  auto& b = engine.create("b", "Unit");
  const Ref<GameObject> ref(&a), none;
  EXPECT_TRUE(ref.refersTo(&a));
  EXPECT_FALSE(ref.refersTo(&b));
  EXPECT_FALSE(ref.refersTo(nullptr));
  EXPECT_TRUE(none.refersTo(nullptr));
  EXPECT_FALSE(none.refersTo(&a));
  engine.destroy(a);
  EXPECT_FALSE(ref.refersTo(&a)) << "a gone object is none, whatever now lives at its address";
  EXPECT_TRUE(ref.refersTo(nullptr));
}

TEST(Engine, EndOfFrameDestructionKeepsObjectFoundUntilFrameEnds) {
  Engine engine;
  auto& o = engine.create("knight", "Unit");
  o.setCollider({.enabled = true});
  Ref<GameObject> ref(&o);
  engine.destroyAtEndOfFrame(o);
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine.physics().overlapCircle({0, 0}, 0.1f).size(), 1u);
  engine.frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(engine.physics().overlapCircle({0, 0}, 0.1f).empty());
}

// Whether an object is active in the hierarchy is kept as objects are switched, moved and made;
// after each step it must agree with a walk up the parents.
TEST(Engine, ActiveInHierarchyFollowsSwitchesMovesAndClones) {
  Engine engine;
  GameObject& root = engine.create("root");
  GameObject& mid = engine.create("mid", {}, &root);
  GameObject& leaf = engine.create("leaf", {}, &mid);
  GameObject& other = engine.create("other");
  GameObject& tmpl = engine.createTemplate("tmpl");
  GameObject& tmplChild = engine.createTemplate("tmplChild");
  tmplChild.setParent(&tmpl);
  tmplChild.setActive(false);
  std::vector<GameObject*> all{&root, &mid, &leaf, &other, &tmpl, &tmplChild};
  const auto walk = [](const GameObject* o) {
    for (; o; o = o->parent())
      if (!o->activeSelf()) return false;
    return true;
  };
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"the root hidden", [&] { root.setActive(false); }},
      {"the leaf moved under a shown object", [&] { leaf.setParent(&other); }},
      {"the leaf moved back under the hidden root", [&] { leaf.setParent(&mid); }},
      {"the middle hidden too", [&] { mid.setActive(false); }},
      {"the root shown, the middle still hidden", [&] { root.setActive(true); }},
      {"the middle shown", [&] { mid.setActive(true); }},
      {"the shown tree moved under a hidden object",
       [&] {
         other.setActive(false);
         mid.setParent(&other);
       }},
      {"the tree taken off its parent", [&] { mid.setParent(nullptr); }},
      {"a child made under a hidden object", [&] { all.push_back(&engine.create("made", {}, &other)); }},
      {"a template with a hidden child cloned under a shown object",
       [&] {
         GameObject& copy = engine.instantiate(tmpl, {0, 0, 0}, &root);
         all.push_back(&copy);
         all.push_back(copy.child(0));
       }},
      {"a template cloned under a hidden object",
       [&] {
         GameObject& copy = engine.instantiate(tmpl, {0, 0, 0}, &other);
         all.push_back(&copy);
         all.push_back(copy.child(0));
         copy.child(0)->setActive(true);
       }},
      {"a hidden object shown again", [&] { other.setActive(true); }},
  };
  for (const auto& s : steps) {
    s.run();
    for (const GameObject* o : all) EXPECT_EQ(o->activeInHierarchy(), walk(o)) << s.step << ": " << o->name();
  }
}

// Objects of one name are found oldest first among the active ones, whichever of them have gone
// or been renamed since; a list of a name taken once (also before any object had it) follows.
TEST(Engine, FindByNameFollowsDestructionAndRenaming) {
  Engine engine;
  const std::vector<GameObject*>& sea = engine.objectsNamed("Sea");
  const std::vector<GameObject*>& landList = engine.objectsNamed("Land");
  std::vector<GameObject*> land;
  for (int i = 0; i < 5; ++i) land.push_back(&engine.create("Land"));
  const auto found = [&] { return engine.findByName("Land"); };
  const struct {
    const char* step;
    std::function<void()> run;
    int expected;  // index in `land`, -1 for none
  } steps[] = {
      {"all there", [] {}, 0},
      {"a middle one gone", [&] { engine.destroy(*land[2]); }, 0},
      {"the oldest gone", [&] { engine.destroy(*land[0]); }, 1},
      {"the oldest left hidden", [&] { land[1]->setActive(false); }, 3},
      {"the oldest left renamed away and shown",
       [&] {
         land[1]->setName("Sea");
         land[1]->setActive(true);
       },
       3},
      {"renamed back", [&] { land[1]->setName("Land"); }, 1},
      {"the newest gone", [&] { engine.destroy(*land[4]); }, 1},
      {"all gone",
       [&] {
         engine.destroy(*land[1]);
         engine.destroy(*land[3]);
       },
       -1},
  };
  for (const auto& s : steps) {
    s.run();
    EXPECT_EQ(found(), s.expected < 0 ? nullptr : land[s.expected]) << s.step;
    EXPECT_EQ(Engine::oldestActive(landList), found()) << s.step;
    EXPECT_EQ(Engine::oldestActive(sea), engine.findByName("Sea")) << s.step;
  }
  EXPECT_EQ(engine.findByName("Sea"), nullptr);
  GameObject& again = engine.create("Land");
  EXPECT_EQ(found(), &again) << "a name whose objects have all gone is found again";
  EXPECT_EQ(Engine::oldestActive(landList), &again) << "and its list follows";
}

// The objects of a kind are listed in creation order as kinds are given, changed and taken away,
// also for a kind first named after objects of other kinds were made.
TEST(Engine, FindAllByKindFollowsKindChanges) {
  Engine engine;
  GameObject& a = engine.create("a", "Unit");
  GameObject& b = engine.create("b", "City");
  GameObject& c = engine.create("c", "Unit");
  GameObject& d = engine.create("d");
  const auto names = [&](std::string_view kind) {
    std::string out;
    for (const GameObject* o : engine.findAllByKind(kind)) out += o->name();
    return out;
  };
  const struct {
    const char* step;
    std::function<void()> run;
    std::string units, cities, walls;
  } steps[] = {
      {"as made", [] {}, "ac", "b", ""},
      {"the oldest knight becomes a capital", [&] { a.setKind("City"); }, "c", "ab", ""},
      {"an object without a kind becomes a knight", [&] { d.setKind("Unit"); }, "cd", "ab", ""},
      {"a kind never seen before", [&] { c.setKind("Wall"); }, "d", "ab", "c"},
      {"a kind taken away", [&] { b.setKind(""); }, "d", "a", "c"},
      {"a knight gone", [&] { engine.destroy(d); }, "", "a", "c"},
      {"a knight made after all", [&] { engine.create("e", "Unit"); }, "e", "a", "c"},
  };
  for (const auto& s : steps) {
    s.run();
    EXPECT_EQ(names("Unit"), s.units) << s.step;
    EXPECT_EQ(names("City"), s.cities) << s.step;
    EXPECT_EQ(names("Wall"), s.walls) << s.step;
  }
}

// A part that leaves the frame's updates while it has nothing to do, and comes back when told.
struct Napper : PartOf<Napper> {
  std::vector<std::string>* events = nullptr;
  std::string tag;
  bool idle = false;
  std::function<void()> onUpdate;
  bool hasUpdate() const override { return true; }
  void update() override {
    if (idle) {
      pauseUpdates();
      return;
    }
    events->push_back(tag);
    if (onUpdate) onUpdate();
  }
  void wakeUp() {
    idle = false;
    resumeUpdates();
  }
};

// A paused part comes back to its place among the updates: it updates in the frame it is woken
// when that happens before its turn, else from the next frame, as if it had never left.
TEST(Engine, APausedPartUpdatesAgainInItsPlace) {
  const struct {
    const char* waker;  // the part whose update wakes b, or "" between frames
    std::vector<std::string> wakingFrame, nextFrame;
  } cases[] = {
      {"", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"a", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"c", {"a", "c", "d"}, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> events;
    Engine engine;
    std::vector<Napper*> parts;
    for (const char* tag : {"a", "b", "c"}) {
      Napper& n = engine.create(tag).add<Napper>();
      n.events = &events;
      n.tag = tag;
      parts.push_back(&n);
    }
    Napper& b = *parts[1];
    b.idle = true;
    engine.frame(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "c"})) << c.waker;
    Napper& d = engine.create("d").add<Napper>();  // joins while b is away
    d.events = &events;
    d.tag = "d";
    for (Napper* n : parts)
      if (n->tag == c.waker) n->onUpdate = [&b] { b.wakeUp(); };
    if (std::string(c.waker).empty()) b.wakeUp();
    events.clear();
    engine.frame(0.1f);
    EXPECT_EQ(events, c.wakingFrame) << "woken by " << c.waker;
    events.clear();
    engine.frame(0.1f);
    EXPECT_EQ(events, c.nextFrame) << "woken by " << c.waker;
  }
}

Routine countFrames(int* counter, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++*counter;
    co_await nextFrame();
  }
  ++*counter;
}

struct Holder : PartOf<Holder> {};

TEST(Routines, FirstStepRunsAtOnceThenOncePerFrame) {
  Engine engine;
  auto& o = engine.create("a");
  auto& h = o.add<Holder>();
  int counter = 0;
  auto handle = h.startRoutine(countFrames(&counter, 2));
  EXPECT_EQ(counter, 1);
  engine.frame(0.01f);
  EXPECT_EQ(counter, 2);
  engine.frame(0.01f);
  EXPECT_EQ(counter, 3);
  EXPECT_FALSE(handle.running());
}

Routine waitThenMark(bool* mark, float seconds) {
  co_await waitSeconds(seconds);
  *mark = true;
}

TEST(Routines, SecondsWaitUntilTheTimeHasPassed) {
  Engine engine;
  auto& h = engine.create("a").add<Holder>();
  bool mark = false;
  h.startRoutine(waitThenMark(&mark, 0.05f));
  engine.frame(0.02f);
  engine.frame(0.02f);
  EXPECT_FALSE(mark);
  engine.frame(0.02f);
  EXPECT_TRUE(mark);
}

Routine parent(bool* childDone, bool* parentDone) {
  co_await waitThenMark(childDone, 0.1f);
  *parentDone = *childDone;
}

TEST(Routines, WaitingForAnotherRoutine) {
  Engine engine;
  auto& h = engine.create("a").add<Holder>();
  bool childDone = false, parentDone = false;
  h.startRoutine(parent(&childDone, &parentDone));
  engine.frame(0.05f);
  EXPECT_FALSE(parentDone);
  engine.frame(0.05f);
  EXPECT_TRUE(childDone);
  EXPECT_TRUE(parentDone);
}

TEST(Routines, EndWithTheirObject) {
  Engine engine;
  auto& o = engine.create("a");
  auto& h = o.add<Holder>();
  int counter = 0;
  auto handle = h.startRoutine(countFrames(&counter, 10));
  engine.destroy(o);
  EXPECT_FALSE(handle.running());
  engine.frame(0.01f);
  EXPECT_EQ(counter, 1);
}

}  // namespace
}  // namespace ml
