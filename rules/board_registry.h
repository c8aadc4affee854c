#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/kind.h"

namespace ml {

// The parts of one class on the board's objects of one kind, in the order the objects were
// made: what a search of the engine's objects of that kind finds, without the search. A part
// joins when it wakes and leaves when its object goes; an object switched off or of another
// kind is passed over while it is so.
template <class T>
class BoardRegistry {
 public:
  // `kind` is read only when the registry is asked (it may be made before the kind is).
  explicit BoardRegistry(const Kind& kind) : kind_(kind) {}

  void add(T* part) {
    // By creation order: a part added to an older object goes before those of newer ones.
    const uint64_t serial = part->gameObject().serial();
    auto at = std::upper_bound(parts_.begin(), parts_.end(), serial,
                               [](uint64_t s, const T* p) { return s < p->gameObject().serial(); });
    parts_.insert(at, part);
  }
  void remove(const T* part) { std::erase(parts_, part); }
  void clear() { parts_.clear(); }

  // Calls `visit` with each part on the board in order; `visit` must not add or remove one.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (T* p : parts_)
      if (onBoard(p->gameObject())) visit(p);
  }
  // The first part on the board for which `test` holds, or none.
  template <class Test>
  T* find(Test&& test) const {
    for (T* p : parts_)
      if (onBoard(p->gameObject()) && test(*p)) return p;
    return nullptr;
  }

 private:
  bool onBoard(const GameObject& o) const { return !o.destroyed() && o.kind() == kind_ && o.activeInHierarchy(); }
  const Kind& kind_;
  std::vector<T*> parts_;
};

}  // namespace ml
