#include "engine/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/input_log.h"
#include "engine/services.h"
#include "engine/ui.h"

namespace ml {

namespace {
Engine* g_current = nullptr;

std::vector<void (*)()>& resetHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

bool bySerial(const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); }
}  // namespace

Engine::Engine() : services_(std::make_unique<Services>()), previous_(g_current) { g_current = this; }

Engine::~Engine() {
  quitting_ = true;
  unloading_ = true;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (GameObject* o = objects_[i]; o && !o->dead_ && !o->parent_) destroyTree(*o);
  for (GameObject* t : templates_) delete t;
  templates_.clear();
  routines_.stopAll();
  for (auto hook : resetHooks()) hook();
  graveyard_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::addSceneResetHook(void (*reset)()) { resetHooks().push_back(reset); }

GameObject& Engine::makeObject(std::string name, Kind kind, bool isTemplate) {
  auto* o = new GameObject(*this, std::move(name), kind, isTemplate);
  o->serial_ = nextSerial_++;
  return *o;
}

void Engine::index(GameObject& o) {
  o.slot_ = objects_.size();
  objects_.push_back(&o);
  ++objectCount_;
  indexName(o);
  if (!o.kind_.none()) objectsOfKind(o.kind_).push_back(&o);  // serials only grow: stays sorted
}

GameObject& Engine::create(std::string name, std::string kind, GameObject* parent) {
  GameObject& o = makeObject(std::move(name), Kind(kind), false);
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.position_ = {0, 0, parent->position_.z};
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  index(o);
  pendingStarts_.emplace_back(&o);
  return o;
}

GameObject& Engine::createTemplate(std::string name, std::string kind) {
  GameObject& o = makeObject(std::move(name), Kind(kind), true);
  templates_.push_back(&o);
  return o;
}

GameObject* Engine::findTemplate(std::string_view name) const {
  for (GameObject* t : templates_)
    if (t->name_ == name && !t->parent_) return t;
  return nullptr;
}

GameObject& Engine::cloneTree(const GameObject& original, Vec3 offset, GameObject* parent,
                              std::vector<GameObject*>& made) {
  GameObject& o = makeObject(original.name_, original.kind_, false);
  o.position_ = original.position_ + offset;
  o.active_ = original.active_;
  o.collider_ = original.collider_;
  o.flags_ = original.flags_;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  o.activeInHierarchy_ = o.active_ && (!parent || parent->activeInHierarchy_);
  o.parts_.reserve(original.parts_.size());
  o.partClasses_.reserve(original.partClasses_.size());
  o.children_.reserve(original.children_.size());
  for (auto& p : original.parts_) {
    auto copy = p->clone();
    copy->owner_ = &o;
    copy->started_ = false;
    o.addPart(std::move(copy));
  }
  index(o);
  made.push_back(&o);
  for (GameObject* c : original.children_) cloneTree(*c, offset, &o, made);
  return o;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
  std::vector<GameObject*> made;
  GameObject& root = cloneTree(original, position - original.position_, parent, made);
  for (GameObject* o : made) refreshPhysicsOf(*o);  // `made` holds the whole tree
  for (GameObject* o : made) {
    for (auto& p : o->parts_) {
      if (p->hasUpdate()) addUpdates(*o, *p);
      p->wake();
      if (o->dead_) break;
    }
    pendingStarts_.emplace_back(o);
  }
  return root;
}

void Engine::indexName(GameObject& o) {
  auto& named = byName_[o.name_];
  o.named_ = &named;
  o.nameSlot_ = named.size();
  named.push_back(&o);
}

void Engine::unindexName(GameObject& o) {
  // The order among objects of one name does not matter (the oldest is found by its serial):
  // the last of the list takes the place of the one that goes.
  std::vector<GameObject*>* named = o.named_;
  if (!named) return;
  o.named_ = nullptr;
  GameObject* last = named->back();
  (*named)[o.nameSlot_] = last;
  last->nameSlot_ = o.nameSlot_;
  named->pop_back();  // an empty list stays: objectsNamed hands out lists for good
}

std::vector<GameObject*>& Engine::objectsOfKind(Kind kind) {
  if (kind.id() >= byKindId_.size()) byKindId_.resize(kind.id() + 1, nullptr);
  auto*& list = byKindId_[kind.id()];
  if (!list) list = &byKind_[kind.name()];  // the map's lists stay where they are
  return *list;
}

void Engine::unindexKind(GameObject& o) {
  if (o.kind_.none()) return;
  auto& list = objectsOfKind(o.kind_);
  auto pos = std::lower_bound(list.begin(), list.end(), &o, bySerial);
  if (pos != list.end() && *pos == &o) list.erase(pos);
}

void Engine::refreshPhysicsOf(GameObject& g) {
  const bool want = !g.dead_ && !g.template_ && g.collider_.enabled && g.activeInHierarchy();
  if (want)
    physics_.moved(&g);  // adds or updates
  else if (g.indexed_)
    physics_.remove(&g);
  g.indexed_ = want;
}

void Engine::refreshPhysics(GameObject& o) {
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    refreshPhysicsOf(*g);
    for (GameObject* c : g->children_) stack.push_back(c);
  }
}

void Engine::destroy(GameObject& object) {
  if (object.dead_) return;
  if (object.template_) return;  // templates live as long as the engine
  destroyTree(object);
}

void Engine::destroyAtEndOfFrame(GameObject& object) {
  if (object.dead_ || object.destroyQueued_ || object.template_) return;
  object.destroyQueued_ = true;
  pendingDestroy_.emplace_back(&object);
}

void Engine::destroyTree(GameObject& o) {
  if (o.dead_) return;
  o.dead_ = true;
  if (o.indexed_) physics_.remove(&o);
  o.indexed_ = false;
  unindexName(o);
  unindexKind(o);
  routines_.stopAllOf(o.life_);
  const bool wasActive = o.activeInHierarchy();
  for (size_t i = 0; i < o.parts_.size(); ++i) {
    Part* p = o.parts_[i].get();
    if (wasActive) p->disabled();
    p->destroyed();
  }
  while (!o.children_.empty()) {
    GameObject* c = o.children_.back();
    destroyTree(*c);
  }
  if (o.parent_) {
    // Looked for from the newest end: a tree's children go last first (above), and of the others
    // the newer ones are the more often destroyed.
    auto& siblings = o.parent_->children_;
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), &o); it != siblings.rend())
      siblings.erase(std::next(it).base());
    o.parent_ = nullptr;
    o.activeInHierarchy_ = o.active_;  // its children are gone already
  }
  o.life_->object = nullptr;
  detail::release(o.life_);
  o.life_ = nullptr;
  if (o.slot_ < objects_.size() && objects_[o.slot_] == &o) {
    objects_[o.slot_] = nullptr;
    ++holes_;
  }
  --objectCount_;
  graveyard_.emplace_back(&o);  // freed at the end of the frame: callers may still be inside it
}

std::vector<GameObject*> Engine::findAllByKind(std::string_view kind) const {
  std::vector<GameObject*> out;
  auto it = byKind_.find(kind);
  if (it == byKind_.end()) return out;
  out.reserve(it->second.size());
  for (GameObject* o : it->second)
    if (o->activeInHierarchy()) out.push_back(o);
  return out;
}

GameObject* Engine::findByKind(std::string_view kind) const {
  auto it = byKind_.find(kind);
  if (it == byKind_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* Engine::findByName(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : oldestActive(it->second);
}

GameObject* Engine::oldestActive(const std::vector<GameObject*>& named) {
  GameObject* best = nullptr;
  for (GameObject* o : named)
    if (o->activeInHierarchy() && (!best || o->serial_ < best->serial_)) best = o;
  return best;
}

const std::vector<GameObject*>& Engine::objectsNamed(std::string_view name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) it = byName_.emplace(std::string(name), std::vector<GameObject*>{}).first;
  return it->second;
}

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::loadScene(std::string name) { pendingScene_ = std::move(name); }

void Engine::unloadScene() {
  unloading_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i];
    if (o && !o->dead_ && !o->parent_ && !o->persistent_) destroyTree(*o);
  }
  for (auto hook : resetHooks()) hook();
  unloading_ = false;
}

void Engine::loadSceneNow(const std::string& name) {
  pendingScene_.clear();
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log_.error("Scene not found: " + name);
    return;
  }
  unloadScene();
  sceneLoadedInFrame_ = true;
  sceneName_ = name;
  log_.write("Load scene " + name);
  it->second(*this);
}

void Engine::runStarts() {
  std::vector<Ref<GameObject>> later;
  if (activations_ != activationsSeen_) {
    // Something was switched on: the objects that waited are looked at first, as they came.
    activationsSeen_ = activations_;
    later.swap(waitingForActivation_);
    later.insert(later.end(), std::make_move_iterator(pendingStarts_.begin()),
                 std::make_move_iterator(pendingStarts_.end()));
    pendingStarts_ = std::move(later);
    later.clear();
  }
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      GameObject* o = ref.get();
      if (!o) continue;
      if (!o->activeInHierarchy()) {
        later.push_back(ref);
        continue;
      }
      for (size_t i = 0; i < o->parts_.size() && !o->dead_; ++i) {
        Part* p = o->parts_[i].get();
        if (p->started_) continue;
        p->started_ = true;
        p->start();
      }
    }
  }
  waitingForActivation_.insert(waitingForActivation_.end(), std::make_move_iterator(later.begin()),
                               std::make_move_iterator(later.end()));
}

void Engine::addUpdates(GameObject& o, Part& p) {
  p.updateOrder_ = nextUpdateOrder_++;
  p.inUpdates_ = true;
  updaters_.push_back({Ref<GameObject>(&o), &p, p.updateOrder_});
}

void Engine::resumeUpdates(Part& p) {
  const auto at = std::lower_bound(updaters_.begin(), updaters_.end(), p.updateOrder_,
                                   [](const Updater& u, uint64_t order) { return u.order < order; });
  // Back before the entry updating now: that entry moves up one place.
  if (runningUpdates_ && static_cast<size_t>(at - updaters_.begin()) <= updating_) ++updating_;
  updaters_.insert(at, {Ref<GameObject>(&p.gameObject()), &p, p.updateOrder_});
  p.inUpdates_ = true;
}

void Engine::runUpdates() {
  const uint64_t end = nextUpdateOrder_;  // parts that join during the frame update from the next
  bool anyOff = false;
  runningUpdates_ = true;
  for (updating_ = 0; updating_ < updaters_.size() && updaters_[updating_].order < end; ++updating_) {
    GameObject* o = updaters_[updating_].object.get();
    Part* p = updaters_[updating_].part;
    if (!o || p->updatesPaused_) {
      anyOff = true;
      continue;
    }
    if (p->started_ && o->activeInHierarchy()) p->update();
    anyOff = anyOff || p->updatesPaused_;
  }
  runningUpdates_ = false;
  if (!anyOff) return;
  std::erase_if(updaters_, [](const Updater& u) {
    if (!u.object) return true;
    if (!u.part->updatesPaused_) return false;
    u.part->inUpdates_ = false;
    return true;
  });
}

void Engine::runDeferredDestruction() {
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : batch)
      if (GameObject* o = ref.get()) destroyTree(*o);
  }
}

void Engine::compact() {
  if (holes_ < 64 || holes_ * 2 < objects_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r)
    if (GameObject* o = objects_[r]) {
      o->slot_ = w;
      objects_[w++] = o;
    }
  objects_.resize(w);
  holes_ = 0;
}

void Engine::frame(float dt) {
  if (driver_ && !driving_) {
    driving_ = true;
    const auto driver = driver_;  // it may take itself away
    driver(dt);
    driving_ = false;
    return;
  }
  if (inputLog_) dt = inputLog_->add(dt, input_.queued(), screenSize_);
  const Pace pace = pace_ ? pace_() : Pace{};
  timeScale_ = pace.timeScale;
  sceneLoadedInFrame_ = false;
  step(dt * pace.timeScale);
  // A scene that has just loaded starts with the next frame, so that a match begins at a frame.
  for (int i = 0; i < kMaxFastForwardFrames && pace_ && !sceneLoadedInFrame_ && pace_().fastForward; ++i)
    step(kFastForwardStep);
}

void Engine::step(float dt) {
  ++frameCount_;
  deltaTime_ = dt;
  time_ += dt;
  routines_.setClock(frameCount_, time_);
  input_.beginFrame();
  runStarts();
  dispatchPointerToControls();
  runUpdates();
  routines_.step();
  runDeferredDestruction();
  if (!pendingScene_.empty()) loadSceneNow(std::string(pendingScene_));
  graveyard_.clear();
  compact();
}

void Engine::quit() {
  if (quitting_) return;
  quitting_ = true;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (GameObject* o = objects_[i]; o && !o->dead_)
      for (auto& p : o->parts_) p->applicationQuit();
}

}  // namespace ml
