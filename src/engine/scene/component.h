#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace engine {

class Collider;
class Component;
class ContentCheck;
class Fields;
class Renderer;
class SceneObject;
class Transform;
struct Collision;
enum class Keep;

/// The callbacks for which a component is visited only if it overrides them.
enum Callback : unsigned {
  ON_FRAME = 1 << 0,
  ON_LATE_FRAME = 1 << 1,
  ON_PHYSICS_STEP = 1 << 2,
  ON_BACKGROUND = 1 << 3,
  ON_TRIGGER = 1 << 4,
  ON_COLLISION = 1 << 5,
};

struct ComponentType {
  std::unique_ptr<Component> (*create)();
  unsigned callbacks;
  /// As content writes it; empty for a type that only code adds.
  std::string name;
};

/// A piece of behaviour or appearance on a SceneObject. Override callbacks publicly.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Lists the content fields, which are loaded and copied, and the operations that content may bind.
  virtual void Describe(Fields&) {}
  /// Called by the asset compiler, with the fields loaded but before OnCreate, to report content that cannot work.
  virtual void Validate(ContentCheck&) {}
  /// Itself if it is drawn. Canvases ask it of every component below them whenever that tree changes, where a cast
  /// costs more.
  virtual Renderer* AsRenderer() { return nullptr; }

  /// The component has its place in a hierarchy: it was loaded, copied or added, or its object got another parent.
  /// Unlike the callbacks below, this also reaches inactive objects and templates.
  virtual void OnPlaced(Keep) {}

  /// Once, when the object first becomes active, even if the component is disabled. Everything that becomes active
  /// together is created before any of it is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, after the first OnEnable and before the first frame update, physics step or contact.
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision&) {}
  /// The app went to the background (true) or came back (false).
  virtual void OnBackground(bool /*inBackground*/) {}
  /// The object, or one of its ancestors, got another parent. Also for a component that was never created.
  virtual void OnParentChange() {}
  virtual void OnDisable() {}
  /// Only for a component that was created. What is destroyed together is still there.
  virtual void OnDestroy() {}

  SceneObject& Object() const { return *object; }
  Transform& GetTransform() const;
  const ComponentType& Type() const { return *type; }
  /// "Root/Child (Type)", for messages.
  std::string Path() const;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Enabled, on an active object: between OnEnable and OnDisable.
  bool IsRunning() const { return running; }
  /// Removes this component from its object at the end of the frame.
  void Destroy();

  /// Runs the routine's first step at once. It ends when the object is deactivated or the component destroyed, and
  /// does not start on an inactive object.
  TaskHandle StartRoutine(Routine routine);
  void StopRoutines() { ++routineEpoch; }
  /// Calls after a delay of game time, also if the object is inactive by then, unless the component is gone.
  TaskHandle CallAfter(float seconds, std::function<void()> call);
  void CancelCalls() { ++callEpoch; }

 private:
  friend class ScheduledTask;
  friend class SceneObject;
  friend class World;

  SceneObject* object = nullptr;
  const ComponentType* type = nullptr;
  unsigned routineEpoch = 0;
  unsigned callEpoch = 0;
  bool enabled = true;
  bool created = false;
  bool running = false;
  bool started = false;
  bool destroyed = false;
};

void LogFailure(const Component* where, const std::exception& error);

/// Runs a callback of `where` (which may be null). An exception is logged with its path, and the frame goes on.
template <class Work>
void Guarded(const Component* where, Work&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    LogFailure(where, error);
  }
}

/// The type record of a component class.
template <class T>
ComponentType& TypeOf() {
  // An override makes the method a member of the overriding class.
  constexpr auto own = []<class Owner, class Method>(Method Owner::*, Callback callback) {
    return std::same_as<Owner, Component> ? 0u : callback;
  };
  static ComponentType type{[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                            own(&T::OnFrame, ON_FRAME) | own(&T::OnLateFrame, ON_LATE_FRAME) |
                                own(&T::OnPhysicsStep, ON_PHYSICS_STEP) | own(&T::OnBackground, ON_BACKGROUND) |
                                own(&T::OnTriggerEnter, ON_TRIGGER) | own(&T::OnTriggerExit, ON_TRIGGER) |
                                own(&T::OnCollisionEnter, ON_COLLISION)};
  return type;
}

}  // namespace engine
