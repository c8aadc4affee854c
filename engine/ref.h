#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ml {

class GameObject;
class Part;

// The life of one object: shared by the object and every reference to it. The object clears
// `object` the moment it is destroyed, so every reference reads as none from then on.
struct Life {
  GameObject* object = nullptr;
  uint32_t refs = 0;
};

namespace detail {
Life* lifeOf(const GameObject* object);
Life* lifeOf(const Part* part);
inline void retain(Life* life) {
  if (life) ++life->refs;
}
// GCC cannot see that a life shared by two references outlives the first release, and warns
// where both are released in one function; the count makes that safe.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
inline void release(Life* life) {
  if (life && --life->refs == 0) delete life;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}  // namespace detail

// A weak reference to an object or to one of its parts: the one handle type for everything
// that may be destroyed while something else still points at it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? detail::lifeOf(target) : nullptr), target_(target) { detail::retain(life_); }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
  Ref(const Ref& other) : life_(other.life_), target_(other.target_) { detail::retain(life_); }
  Ref(Ref&& other) noexcept : life_(other.life_), target_(other.target_) {
    other.life_ = nullptr;
    other.target_ = nullptr;
  }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      detail::retain(other.life_);
      detail::release(life_);
      life_ = other.life_;
      target_ = other.target_;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      detail::release(life_);
      life_ = other.life_;
      target_ = other.target_;
      other.life_ = nullptr;
      other.target_ = nullptr;
    }
    return *this;
  }
  ~Ref() { detail::release(life_); }

  // The target while its object lives; none (nullptr) once it has been destroyed.
  T* get() const { return life_ && life_->object ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Whether get() == target; for another target without a look at the life (a list of
  // references is searched for one object without reading every reference's life).
  bool refersTo(const T* target) const { return target ? target_ == target && get() : !get(); }
  // Whether both go through the same life: then they are equal, without a look at the object.
  bool sharesLifeWith(const Ref& other) const { return life_ == other.life_; }
  void reset() {
    if (life_) *this = Ref();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  Life* life_ = nullptr;
  T* target_ = nullptr;
};

}  // namespace ml
