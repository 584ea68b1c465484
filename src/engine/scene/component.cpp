/*
 * Forwards a component's requests to the World, which handles its state and destruction, and to
 * the Scheduler, which runs its routines and delayed calls.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::GetTransform() const {
  return object->GetTransform();
}

std::string Component::Path() const {
  return type && !type->name.empty() ? object->Path() + " (" + type->name + ")" : object->Path();
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Before creation only the flag changes, and the World is not told.
  if (created) Use<World>().Refresh(*this);
}

void Component::Destroy() {
  Use<World>().DestroyLater(*this);
}

TaskHandle Component::StartRoutine(Routine routine) {
  // The empty handle stands for a routine that never started; CallAfter has no such check.
  if (!object->IsActive()) return {};
  return Use<Scheduler>().Start(*this, std::move(routine));
}

TaskHandle Component::CallAfter(float seconds, std::function<void()> call) {
  return Use<Scheduler>().CallAfter(*this, seconds, std::move(call));
}

void LogFailure(const Component* where, const std::exception& error) {
  if (where) {
    LogError("{}: {}", where->Path(), error.what());
  } else {
    LogError("{}", error.what());
  }
}

}  // namespace engine
