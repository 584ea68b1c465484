/*
 * Takes components through their lives: creation, switching on and off, start, repeated visits and
 * destruction. Changes go through `Refresh`, which compares what a component should do with its
 * `running` flag, queues it for `StartNewComponents` and keeps the rosters that `Visit` walks.
 * `gathered` serves as a stack shared by nested calls: each user notes its size, appends, works on
 * its own range and cuts it back.
 */
#include <bit>
#include <utility>

#include "engine/scene/world.h"

namespace engine {

void World::Refresh(SceneObject& root) {
  const size_t first = gathered.size();
  Gather(root);
  RefreshGathered(first);
}

void World::Gather(SceneObject& root) {
  // Activity must be settled first, since `CreateIfDue` and `Refresh` read `active`.
  root.PropagateActivity();
  root.ForEachInTree([&](SceneObject& object) {
    for (const auto& component : object.components) gathered.push_back(component.get());
  });
}

void World::RefreshGathered(size_t first) {
  // The pointers stay good, since nothing is freed inside a callback.
  const size_t end = gathered.size();
  // Two passes, so that all due components here are created before the first is enabled. Indices
  // are used because a nested call may make `gathered` grow and move.
  for (size_t i = first; i < end; ++i) CreateIfDue(*gathered[i]);
  for (size_t i = first; i < end; ++i) Refresh(*gathered[i]);
  gathered.resize(first);
}

void World::CreateIfDue(Component& component) {
  if (component.created || component.destroyed || !component.object->active) return;
  // Set before the callback, so that a nested refresh does not create it twice.
  component.created = true;
  Guarded(&component, [&] { component.OnCreate(); });
}

void World::Refresh(Component& component) {
  CreateIfDue(component);
  const bool shouldRun = component.enabled && component.object->active && !component.destroyed;
  if (component.running == shouldRun) return;
  component.running = shouldRun;
  component.object->NoteTreeChange();
  // Before its start a component is in no roster. Switched off and on again by then, it is queued
  // twice, and `started` makes the second entry do nothing.
  if (component.started) {
    SetVisited(component, shouldRun);
  } else if (shouldRun) {
    toStart.push_back(&component);
  }
  Guarded(&component, [&] { shouldRun ? component.OnEnable() : component.OnDisable(); });
}

void World::SetVisited(Component& component, bool visited) {
  for (size_t i = 0; i < ROSTERS; ++i) {
    if (!(component.type->callbacks & (1u << i))) continue;
    visited ? rosters[i].Add(&component) : rosters[i].Remove(&component);
  }
}

void World::StartNewComponents() {
  // The size is read anew each time, so what an OnStart switches on still starts in this pass.
  while (nextToStart < toStart.size()) {
    Component* component = toStart[nextToStart++].Get();
    if (!component || !component->running || component->started) continue;
    component->started = true;
    SetVisited(*component, true);
    Guarded(component, [&] { component->OnStart(); });
  }
  toStart.clear();
  nextToStart = 0;
}

void World::Visit(Callback callback, void (Component::*method)()) {
  StartNewComponents();
  // The callback's single bit becomes its roster's index: 1 << 3 gives 3.
  rosters[std::countr_zero<unsigned>(callback)].ForEach(
      [&](Component& component) { Guarded(&component, [&] { (component.*method)(); }); });
}

void World::NotifyBackground(bool inBackground) {
  rosters[std::countr_zero<unsigned>(ON_BACKGROUND)].ForEach(
      [&](Component& component) { Guarded(&component, [&] { component.OnBackground(inBackground); }); });
}

void World::Retire(Component& component) {
  // Setting `destroyed` first makes `Refresh` switch the component off and keeps it from being
  // created now. A second call does nothing.
  if (std::exchange(component.destroyed, true)) return;
  Refresh(component);
  if (component.created) Guarded(&component, [&] { component.OnDestroy(); });
}

void World::DestroyPending() {
  // Callbacks may doom more, so each list is swapped out before use and both are checked again.
  while (!doomedComponents.empty() || !doomedObjects.empty()) {
    for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
      if (!component) continue;
      Retire(*component);
      component->object->NoteTreeChange();
      std::erase_if(component->object->components, [gone = component.Get()](auto& own) { return own.get() == gone; });
    }
    DestroyNow(std::exchange(doomedObjects, {}));
  }
}

void World::DestroyNow(const std::vector<Ref<SceneObject>>& objects) {
  const size_t first = gathered.size();
  const auto gatherAll = [&] {
    for (const Ref<SceneObject>& object : objects) {
      if (!object) continue;
      object->dying = true;
      Gather(*object);
    }
  };

  gatherAll();
  RefreshGathered(first);

  // Gathered again, because OnDisable may have moved children in or out.
  gatherAll();
  for (size_t i = first, end = gathered.size(); i < end; ++i) Retire(*gathered[i]);
  gathered.resize(first);

  for (const Ref<SceneObject>& object : objects) {
    if (object) object->Detach().reset();
  }
}

}  // namespace engine
