#pragma once

#include <typeinfo>

namespace engine {

template <class T>
inline T* installedService = nullptr;

[[noreturn]] void ThrowMissingService(const std::type_info& type);

/// The service that the running Engine has installed as T, or null.
template <class T>
T* TryUse() {
  return installedService<T>;
}

/// The service that the running Engine has installed as T. Throws when there is none.
template <class T>
T& Use() {
  if (!installedService<T>) ThrowMissingService(typeid(T));
  return *installedService<T>;
}

/// A service that takes part in every frame. Systems of one phase run in the order they were installed.
class System {
 public:
  virtual ~System() = default;

  /// Input is in: deliver it, and whatever requests have finished.
  virtual void OnFrameStart() {}
  /// After the components' physics callbacks: solve, then report contacts.
  virtual void OnPhysicsSolve(float /*seconds*/) {}
  /// After the components' frame updates.
  virtual void OnAnimate() {}
  /// After routines and delayed calls.
  virtual void OnTween() {}
  /// After the late updates.
  virtual void OnDraw() {}
  /// After destruction.
  virtual void OnFrameEnd() {}
};

}  // namespace engine
