#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/routine.h"

namespace ml {

class InputLog;
class Services;

// The engine the game runs in: objects, templates, scenes, frames, routines, queries and the
// services. One engine runs at a time and is reached through `Engine::current()`; tests build a
// fresh one per case.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // --- objects -------------------------------------------------------------------------
  GameObject& create(std::string name, std::string kind = {}, GameObject* parent = nullptr);
  // Templates live outside every scene: never updated, never found, only cloned.
  GameObject& createTemplate(std::string name, std::string kind = {});
  GameObject* findTemplate(std::string_view name) const;
  // Clones a template (or any object) with its parts and children at `position`.
  GameObject& instantiate(const GameObject& original, Vec3 position, GameObject* parent = nullptr);

  // Destroys the object and its children now: their destroyed hooks run before this returns.
  void destroy(GameObject& object);
  // Destroys the object at the end of the current frame; until then it is still found.
  void destroyAtEndOfFrame(GameObject& object);

  // Active objects of a kind, or with a name, in creation order.
  std::vector<GameObject*> findAllByKind(std::string_view kind) const;
  GameObject* findByKind(std::string_view kind) const;
  GameObject* findByName(std::string_view name) const;
  // The objects of a name, now and later: a list kept as long as the engine, for a part that
  // looks for the same name every frame. `oldestActive` of it answers as findByName does.
  const std::vector<GameObject*>& objectsNamed(std::string_view name);
  static GameObject* oldestActive(const std::vector<GameObject*>& named);
  // Every active part of type T, in creation order of their objects.
  template <class T>
  std::vector<T*> findParts() const {
    std::vector<T*> out;
    for (GameObject* o : objects_)
      if (o && !o->dead_ && o->activeInHierarchy())
        for (auto& p : o->parts_)
          if (auto* t = dynamic_cast<T*>(p.get())) out.push_back(t);
    return out;
  }
  size_t objectCount() const { return objectCount_; }

  // --- scenes --------------------------------------------------------------------------
  using SceneBuilder = std::function<void(Engine&)>;
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Loads a scene at the end of the current frame (the way a scene change happens in play).
  void loadScene(std::string name);
  // Unloads the current scene (every object that is not persistent) and builds `name` now.
  void loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  bool unloadingScene() const { return unloading_; }
  // Class-wide state of the game that belongs to the running scene: reset when a scene is
  // unloaded and when the engine ends (declare a SceneStateReset to register one).
  static void addSceneResetHook(void (*reset)());

  // --- frames --------------------------------------------------------------------------
  // One frame: input snapshot, start hooks, update hooks, routine steps, end-of-frame
  // destruction, pending scene load. Its game time is `dt` times the pace's time scale, and
  // while the pace asks to fast-forward, further frames follow at once.
  void frame(float dt);

  // How fast game time runs, asked before every frame: a scale of the frame's time, and whether
  // to run further frames of `kFastForwardStep` seconds at once (at most `kMaxFastForwardFrames`
  // in one frame), so that what only needs deciding, not watching, ends before the next frame
  // is drawn.
  struct Pace {
    float timeScale = 1;
    bool fastForward = false;
  };
  static constexpr float kFastForwardStep = 1.0f;
  static constexpr int kMaxFastForwardFrames = 5000;
  void setPace(std::function<Pace()> pace) { pace_ = std::move(pace); }
  float timeScale() const { return timeScale_; }
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frameCount_; }
  // A replay starts its match at the frame count and the game time its recording started at.
  void setClock(uint64_t frames, double time) {
    frameCount_ = frames;
    time_ = time;
  }

  // A recording of the input: while set, every frame adds its time step and the events it
  // takes to the log (and runs with the step as the log keeps it).
  void setInputLog(InputLog* log) { inputLog_ = log; }
  InputLog* inputLog() const { return inputLog_; }
  // A driver of frames: while set, the frames the back end asks for go to it, and it runs the
  // engine's frames as it likes (a replay plays faster, slower or steps back this way).
  void setFrameDriver(std::function<void(float dt)> driver) { driver_ = std::move(driver); }
  bool frameDriven() const { return static_cast<bool>(driver_); }

  // The application is quitting: applicationQuit hooks run, then everything is destroyed.
  void quit();
  bool quitting() const { return quitting_; }

  // The screen (or window) size in logical pixels; the back end keeps it up to date.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }

  // --- services ------------------------------------------------------------------------
  Routines& routines() { return routines_; }
  PhysicsIndex& physics() { return physics_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Services& services() { return *services_; }

 private:
  friend class GameObject;
  friend class Part;
  GameObject& makeObject(std::string name, Kind kind, bool isTemplate);
  GameObject& cloneTree(const GameObject& original, Vec3 offset, GameObject* parent, std::vector<GameObject*>& made);
  void index(GameObject& o);
  void indexName(GameObject& o);
  void unindexName(GameObject& o);
  void unindexKind(GameObject& o);
  std::vector<GameObject*>& objectsOfKind(Kind kind);
  void refreshPhysics(GameObject& o);    // the object and everything below it
  void refreshPhysicsOf(GameObject& o);  // the object alone
  void destroyTree(GameObject& o);
  void addUpdates(GameObject& o, Part& p);
  void resumeUpdates(Part& p);
  void step(float dt);
  void runStarts();
  void runUpdates();
  void runDeferredDestruction();
  void unloadScene();
  void compact();

  std::vector<GameObject*> objects_;  // creation order, with holes
  size_t objectCount_ = 0;
  size_t holes_ = 0;
  std::vector<GameObject*> templates_;
  // Looked up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ByName = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
  ByName byKind_;
  std::vector<std::vector<GameObject*>*> byKindId_;  // byKind_'s lists by the kind's number
  ByName byName_;
  std::vector<Ref<GameObject>> pendingStarts_;
  // Objects to start once they are active in the hierarchy; looked at again only after some
  // object was switched on or moved to another parent.
  std::vector<Ref<GameObject>> waitingForActivation_;
  uint64_t activations_ = 0, activationsSeen_ = ~uint64_t{0};
  // The parts that update every frame, in the order they joined (`order`); a paused part leaves
  // the list and comes back to its place.
  struct Updater {
    Ref<GameObject> object;
    Part* part;
    uint64_t order;
  };
  std::vector<Updater> updaters_;
  uint64_t nextUpdateOrder_ = 0;
  size_t updating_ = 0;  // the entry updating now, while `runningUpdates_`
  bool runningUpdates_ = false;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed at the end of a frame
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  uint64_t nextSerial_ = 1;
  uint64_t frameCount_ = 0;
  double time_ = 0;
  float deltaTime_ = 0;
  bool unloading_ = false;
  std::function<Pace()> pace_;
  float timeScale_ = 1;
  InputLog* inputLog_ = nullptr;
  std::function<void(float)> driver_;
  bool driving_ = false;
  bool sceneLoadedInFrame_ = false;
  bool quitting_ = false;
  Vec2 screenSize_{1280, 720};

  Routines routines_;
  PhysicsIndex physics_;
  Input input_;
  Log log_;
  Random random_;
  std::unique_ptr<Services> services_;
  Engine* previous_ = nullptr;
};

// The one way class-wide state of the game (registries, the newest piece made, the computer's
// current map) is reset: a file that keeps such state declares
//   const SceneStateReset resetUnits{[] { Unit::allUnits.clear(); }};
// and the engine runs it whenever a scene is unloaded and when the engine ends, so that no scene
// and no test sees another's state.
struct SceneStateReset {
  explicit SceneStateReset(void (*reset)()) { Engine::addSceneResetHook(reset); }
};

}  // namespace ml
