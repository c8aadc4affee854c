#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"

namespace ml {

Life* detail::lifeOf(const GameObject* object) { return object->life(); }
Life* detail::lifeOf(const Part* part) { return part->gameObject().life(); }

GameObject::GameObject(Engine& engine, std::string name, Kind kind, bool isTemplate)
    : engine_(&engine), life_(new Life{this, 1}), name_(std::move(name)), kind_(kind), template_(isTemplate) {}

GameObject::~GameObject() {
  if (life_) {
    life_->object = nullptr;
    detail::release(life_);
  }
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  if (!template_ && !dead_) engine_->unindexName(*this);
  name_ = std::move(name);
  if (!template_ && !dead_) engine_->indexName(*this);
}

void GameObject::setKind(std::string_view name) {
  const Kind kind(name);
  if (kind == kind_) return;
  if (!template_ && !dead_) engine_->unindexKind(*this);
  kind_ = kind;
  if (!template_ && !dead_ && !kind_.none()) {
    auto& list = engine_->objectsOfKind(kind_);
    list.insert(
        std::upper_bound(list.begin(), list.end(), this, [](auto* a, auto* b) { return a->serial() < b->serial(); }),
        this);
  }
}

void GameObject::moveTree(Vec3 delta) {
  position_ = position_ + delta;
  if (indexed_) engine_->physics_.moved(this);
  for (GameObject* c : children_) c->moveTree(delta);
}

void GameObject::setPosition(Vec3 p) {
  if (p == position_) return;
  moveTree(p - position_);
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  refreshActiveInHierarchy();
  if (!template_) {
    engine_->refreshPhysics(*this);
    ++engine_->activations_;  // it may be active in the hierarchy now
  }
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

GameObject* GameObject::findDescendant(std::string_view name) const {
  for (GameObject* c : children_) {
    if (c->name_ == name) return c;
    if (GameObject* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

void GameObject::refreshActiveInHierarchy() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (GameObject* c : children_) c->refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  const bool wasActive = activeInHierarchy();
  active_ = active;
  refreshActiveInHierarchy();
  if (template_ || dead_) return;
  if (active) ++engine_->activations_;
  engine_->refreshPhysics(*this);
  if (wasActive && !active) {
    // Hiding an object stops its routines and those of its children.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->active_ && o != this) continue;
      engine_->routines().stopAllOf(o->life_);
      for (auto& p : o->parts_) p->disabled();
      for (GameObject* c : o->children_) stack.push_back(c);
    }
  } else if (!wasActive && activeInHierarchy()) {
    engine_->pendingStarts_.emplace_back(this);
  }
}

void GameObject::holdOnCell(std::optional<Cell> cell) {
  heldCell_ = cell;
  if (indexed_) engine_->physics_.moved(this);
}

void GameObject::setCollider(Collider c) {
  collider_ = c;
  if (!template_) engine_->refreshPhysics(*this);
}

void GameObject::setColliderEnabled(bool enabled) {
  if (collider_.enabled == enabled) return;
  collider_.enabled = enabled;
  if (!template_) engine_->refreshPhysics(*this);
}

void GameObject::addPart(std::unique_ptr<Part> part) {
  part->addClasses(partClasses_);
  parts_.push_back(std::move(part));
}

void GameObject::attach(std::unique_ptr<Part> part) {
  part->owner_ = this;
  Part* raw = part.get();
  addPart(std::move(part));
  if (template_ || dead_) return;
  if (raw->hasUpdate()) engine_->addUpdates(*this, *raw);
  raw->wake();
  engine_->pendingStarts_.emplace_back(this);
}

void GameObject::setFlag(std::string_view f, bool on) {
  auto it = std::find(flags_.begin(), flags_.end(), f);
  if (on && it == flags_.end()) flags_.emplace_back(f);
  if (!on && it != flags_.end()) flags_.erase(it);
}

bool GameObject::flag(std::string_view f) const { return std::find(flags_.begin(), flags_.end(), f) != flags_.end(); }

void Part::resumeUpdates() {
  if (!updatesPaused_) return;
  updatesPaused_ = false;
  if (!inUpdates_ && owner_ && !owner_->destroyed()) owner_->engine().resumeUpdates(*this);
}

RoutineHandle Part::startRoutine(Routine routine) {
  return owner_->engine().routines().start(owner_->life(), std::move(routine));
}

}  // namespace ml
