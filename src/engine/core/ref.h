#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Tells whether one Tracked object still exists. Slots are reused, so each use has its own generation.
struct Life {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  bool operator==(const Life&) const = default;
  bool IsAlive() const { return generation != 0 && generations[slot] == generation; }

 private:
  friend class Tracked;
  static inline std::uint32_t* generations = nullptr;
};

/// Base of whatever a Ref can point to, an Event can call or a tween can move. Main thread only.
class Tracked {
 public:
  Tracked();
  /// A copy is another object: references to the original do not follow it.
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  Life GetLife() const { return life; }

 private:
  Life life;
};

[[noreturn]] void ThrowDeadRef();

/// A reference that does not own its target: it tests false once the target is gone, and throws if used then.
/// Holding one needs only a forward declaration of T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : target(object), life(object ? object->GetLife() : Life{}) {}
  template <class U>
  requires(!std::same_as<T, U> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or null when there is none or it is gone.
  T* Get() const { return life.IsAlive() ? target : nullptr; }
  explicit operator bool() const { return life.IsAlive(); }
  T& operator*() const {
    if (!life.IsAlive()) ThrowDeadRef();
    return *target;
  }
  T* operator->() const { return &**this; }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target = nullptr;
  Life life;
};

}  // namespace engine
