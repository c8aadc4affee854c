#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace ml {

class GameObject;

// A number of its own for every part class (the address of a tag of the class), so that an
// object finds its parts by class without asking the language's run-time type information.
using PartTypeId = const void*;
template <class T>
struct PartTypeTag {
  static constexpr char tag = 0;
};
template <class T>
constexpr PartTypeId partTypeId() {
  return &PartTypeTag<T>::tag;
}
// A part seen as one part class it is: the class's number and the part as that class.
struct PartAsClass {
  PartTypeId id;
  void* part;
};

// A part (component) of an object. Hooks: wake (when the object is created), start (before
// its first frame), update (every frame, only where `hasUpdate` says so), disabled, destroyed
// (where removal handling runs) and applicationQuit.
class Part {
 public:
  Part() = default;
  Part(const Part&) : owner_(nullptr) {}  // a copy belongs to no object until added to one
  Part& operator=(const Part&) = delete;
  virtual ~Part() = default;

  GameObject& gameObject() const { return *owner_; }
  bool attached() const { return owner_ != nullptr; }

  virtual void wake() {}
  virtual void start() {}
  virtual bool hasUpdate() const { return false; }
  virtual void update() {}
  virtual void disabled() {}
  virtual void destroyed() {}
  virtual void applicationQuit() {}

  // Templates are cloned with their parts.
  virtual std::unique_ptr<Part> clone() const = 0;

  // Adds this part as each part class it is: the class made with PartOf, then those it derives
  // from through PartOf.
  virtual void addClasses(std::vector<PartAsClass>&) {}

  // Starts a routine that belongs to this part's object; its first step runs at once.
  RoutineHandle startRoutine(Routine routine);

 protected:
  // A part whose update has nothing to do until something changes leaves the frame's updates;
  // `resumeUpdates` (when that something changes) puts it back in its place among them.
  void pauseUpdates() { updatesPaused_ = true; }
  void resumeUpdates();

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  uint64_t updateOrder_ = 0;  // the part's place among the updates
  bool started_ = false;
  bool updatesPaused_ = false;
  bool inUpdates_ = false;  // in the engine's list of updates
};

// Gives a part its clone operation: `class Unit : public PartOf<Unit, MovingObject>`.
template <class Derived, class Base = Part>
class PartOf : public Base {
 public:
  using Base::Base;
  using RegisteredPart = Derived;  // GameObject::get finds it by its PartTypeId
  std::unique_ptr<Part> clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
  void addClasses(std::vector<PartAsClass>& out) override {
    out.push_back({partTypeId<Derived>(), static_cast<Derived*>(this)});
    Base::addClasses(out);
  }
};

}  // namespace ml
