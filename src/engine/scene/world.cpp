/*
 * Keeps the list of scenes and answers searches across them. Requests to load or unload only queue
 * a Ref, and FinishSceneChanges carries them out later, unloading first, while CreateScene and
 * MergeScenes act at once. Searches by name or tag walk the objects of every scene and pass over
 * inactive ones.
 */
#include "engine/scene/world.h"

#include <fmt/core.h>

#include <utility>

#include "engine/scene/object_loader.h"

namespace engine {

Scene& World::CreateScene(std::string name) {
  Scene& scene = *scenes.emplace_back(std::make_unique<Scene>(std::move(name)));
  scene.loaded = true;
  return scene;
}

Scene& World::LoadScene(std::string address) {
  Scene& scene = *scenes.emplace_back(std::make_unique<Scene>(std::move(address)));
  toLoad.push_back(&scene);
  return scene;
}

Scene& World::LoadScene(int buildIndex) {
  // With three scenes, indices 0 to 2 pass and 3 throws. The comparison is safe between signed and
  // unsigned.
  if (buildIndex < 0 || std::cmp_greater_equal(buildIndex, sceneAddresses.size())) {
    throw ContentError(fmt::format("the project has no scene number {}", buildIndex));
  }
  return LoadScene(sceneAddresses[buildIndex]);
}

Scene& World::LoadSceneAlone(int buildIndex) {
  Scene& wanted = LoadScene(buildIndex);
  for (const auto& scene : scenes) {
    // This includes scenes still waiting to load; their entry in the load queue is skipped once
    // they are gone.
    if (scene.get() != &wanted) UnloadScene(*scene);
  }
  return wanted;
}

void World::UnloadScene(Scene& scene) {
  toUnload.push_back(&scene);
}

void World::MergeScenes(Scene& source, Scene& destination) {
  if (&source == &destination) return;
  std::vector<SceneObject*> moved;
  for (auto& root : source.roots) {
    root->scene = &destination;
    moved.push_back(destination.roots.emplace_back(std::move(root)).get());
  }
  // Redirected before the source is removed, so new root objects go where the old ones went.
  if (activeScene == &source) activeScene = &destination;
  Forget(source);
  // The two scenes may differ in whether they are loaded, so the moved roots may have to switch.
  for (SceneObject* root : moved) Refresh(*root);
}

Scene& World::ActiveScene() {
  if (activeScene) return *activeScene;
  for (const auto& scene : scenes) {
    // Scenes still waiting to load do not count; if there are no others, an empty one is created.
    if (scene->loaded) return *scene;
  }
  return CreateScene("Untitled");
}

void World::FinishSceneChanges() {
  // The queue is emptied before the work starts, so requests made by callbacks wait for the next
  // call.
  for (const Ref<Scene>& scene : std::exchange(toUnload, {})) {
    if (scene) Unload(*scene);
  }
  for (const Ref<Scene>& scene : std::exchange(toLoad, {})) {
    if (!scene) continue;
    LoadSceneObjects(*scene);
    // Set only once all objects exist: until then ShouldBeActive is false for each root, and so
    // for all below it.
    scene->loaded = true;
    // Entries below this index belong to callers further up and must be left alone.
    const size_t first = gathered.size();
    for (const auto& root : scene->roots) Gather(*root);
    RefreshGathered(first);
  }
}

void World::Unload(Scene& scene) {
  // Callbacks may leave new objects behind in the scene.
  while (!scene.roots.empty()) {
    std::vector<Ref<SceneObject>> roots;
    // Refs are collected first, because destroying changes the scene's own list of roots.
    for (const auto& root : scene.roots) roots.push_back(root.get());
    DestroyNow(roots);
  }
  Forget(scene);
}

void World::Forget(Scene& scene) {
  std::erase_if(scenes, [&](const auto& owned) { return owned.get() == &scene; });
}

void World::UnloadAll() {
  while (!scenes.empty()) Unload(*scenes.back());
}

SceneObject* World::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& object) {
    // The walk cannot stop early, so later matches are ignored to keep the first.
    if (!found && object.active && object.name == name) found = &object;
  });
  return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  ForEachObject([&](SceneObject& object) {
    if (object.active && object.tag == tag) found.push_back(&object);
  });
  return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  const std::vector<SceneObject*> found = FindAllWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

int World::ObjectCount() const {
  int count = 0;
  ForEachObject([&](SceneObject&) { ++count; });
  return count;
}

}  // namespace engine
