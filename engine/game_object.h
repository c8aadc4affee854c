#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/kind.h"
#include "engine/part.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace ml {

class Engine;

template <class T>
concept registeredPart = requires {
  typename T::RegisteredPart;
}
&&std::is_same_v<typename T::RegisteredPart, T>;

// A box shape for the engine's queries (cell, point, segment). `hitPriority` decides which of
// several overlapping objects a point query returns (higher wins, then the older object).
struct Collider {
  bool enabled = false;
  float halfWidth = 0.45f;
  float halfHeight = 0.45f;
  int layer = 0;  // 0 to 31, for layer masks
  int hitPriority = 0;
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name);
  // What the game calls the object's kind ("Unit", "City", "Area", ...).
  Kind kind() const { return kind_; }
  void setKind(std::string_view kind);

  // World position. Moving an object moves its children with it.
  Vec3 position() const { return position_; }
  void setPosition(Vec3 p);
  void setPosition(float x, float y) { setPosition({x, y, position_.z}); }

  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  GameObject* findChild(std::string_view name) const;  // direct child by name
  GameObject* findDescendant(std::string_view name) const;

  bool activeSelf() const { return active_; }
  // Active itself and every object above it: kept as objects are switched and moved.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  bool isTemplate() const { return template_; }
  bool persistent() const { return persistent_; }
  void setPersistent(bool p) { persistent_ = p; }
  // Creation order: every query lists objects in this order.
  uint64_t serial() const { return serial_; }

  bool inPhysics() const { return indexed_; }  // in the engine's cell index
  // The cell the object stands on: its position truncated towards zero, unless it is held on
  // another cell (a piece sliding between cells stands on the one it left until it arrives).
  Cell standingCell() const { return heldCell_ ? *heldCell_ : cellOf(position_); }
  void holdOnCell(std::optional<Cell> cell);

  const Collider& collider() const { return collider_; }
  void setCollider(Collider c);
  void setColliderEnabled(bool enabled);

  // The first part that is a T. Part classes made with PartOf are found by their type number in
  // the object's own list of its parts' classes; others (bases that several part classes share)
  // by dynamic_cast.
  template <class T>
  T* get() const {
    if constexpr (registeredPart<T>) {
      for (const PartAsClass& c : partClasses_)
        if (c.id == partTypeId<T>()) return static_cast<T*>(c.part);
    } else {
      for (auto& p : parts_)
        if (auto* t = dynamic_cast<T*>(p.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  bool has() const {
    return get<T>() != nullptr;
  }
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto part = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *part;
    attach(std::move(part));
    return ref;
  }
  const std::vector<std::unique_ptr<Part>>& parts() const { return parts_; }

  // Free-form display flags of the object's picture ("unitMoveable"); read by the renderer.
  void setFlag(std::string_view flag, bool on);
  bool flag(std::string_view flag) const;

  Life* life() const { return life_; }
  Engine& engine() const { return *engine_; }
  bool destroyed() const { return dead_; }

 private:
  friend class Engine;
  GameObject(Engine& engine, std::string name, Kind kind, bool isTemplate);
  void attach(std::unique_ptr<Part> part);
  // Adds a part to the object's parts (it belongs to the object already).
  void addPart(std::unique_ptr<Part> part);
  void moveTree(Vec3 delta);
  // Works the flag out again from the parent's; the children follow where it changed.
  void refreshActiveInHierarchy();

  Engine* engine_;
  Life* life_;
  std::string name_;
  Kind kind_;
  Vec3 position_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Part>> parts_;
  std::vector<PartAsClass> partClasses_;  // the parts' classes, in the order of the parts
  std::vector<std::string> flags_;
  Collider collider_;
  std::optional<Cell> heldCell_;
  uint64_t serial_ = 0;
  size_t slot_ = 0;
  std::vector<GameObject*>* named_ = nullptr;  // the engine's list of the objects of its name
  size_t nameSlot_ = 0;                        // and its place in it
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool template_ = false;
  bool persistent_ = false;
  bool dead_ = false;
  bool destroyQueued_ = false;
  bool indexed_ = false;  // in the physics index
};

}  // namespace ml
