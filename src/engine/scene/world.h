#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/roster.h"
#include "engine/core/services.h"
#include "engine/scene/scene.h"

namespace engine {

/// All scenes, and the life of the components in them: creation, enabling, updates and destruction.
class World {
 public:
  /// `sceneAddresses` lists the project's scenes by build index.
  explicit World(std::vector<std::string> sceneAddresses) : sceneAddresses(std::move(sceneAddresses)) {}

  /// An empty scene that is loaded at once.
  Scene& CreateScene(std::string name);
  /// Loads a scene beside the others at the start of the next frame. Malformed content then ends that frame with a
  /// ContentError.
  Scene& LoadScene(std::string address);
  Scene& LoadScene(int buildIndex);
  /// As LoadScene, but every other scene is unloaded first.
  Scene& LoadSceneAlone(int buildIndex);
  /// Destroys the scene and its objects at the start of the next frame.
  void UnloadScene(Scene& scene);
  /// Moves every object of `source` into `destination`, and removes `source`.
  void MergeScenes(Scene& source, Scene& destination);

  /// The scene that new root objects join: the one last set, or else the first that is loaded.
  Scene& ActiveScene();
  void SetActiveScene(Scene& scene) { activeScene = &scene; }

  /// The first active object of that name in any scene, or null.
  SceneObject* Find(std::string_view name) const;
  /// Active objects only.
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  /// The first T on an active object, or null. Searches everything: not for every frame.
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    ForEachObject([&](SceneObject& object) {
      if (!found && object.IsActive()) found = object.GetComponent<T>();
    });
    return found;
  }
  /// Active or not. The visitor must not rearrange objects.
  template <class Visit>
  void ForEachObject(Visit&& visit) const {
    for (const auto& scene : scenes) scene->ForEachObject(visit);
  }
  int ObjectCount() const;

  /// Calls OnStart of everything enabled since the last call, and of whatever that enables.
  void StartNewComponents();

 private:
  friend class Component;
  friend class Engine;
  friend class SceneObject;

  /// The callbacks up to ON_BACKGROUND have a roster each, at the index of their bit.
  static constexpr size_t ROSTERS = 4;

  void FinishSceneChanges();
  void Visit(Callback callback, void (Component::*method)());
  void NotifyBackground(bool inBackground);
  void DestroyPending();
  void UnloadAll();

  void DestroyLater(SceneObject& object) { doomedObjects.push_back(&object); }
  void DestroyLater(Component& component) { doomedComponents.push_back(&component); }

  /// Brings callbacks in line with the active and enabled flags.
  void Refresh(SceneObject& root);
  void Refresh(Component& component);
  void RefreshGathered(size_t first);
  void Gather(SceneObject& root);
  void CreateIfDue(Component& component);
  void SetVisited(Component& component, bool visited);
  void Retire(Component& component);
  void DestroyNow(const std::vector<Ref<SceneObject>>& objects);
  void Unload(Scene& scene);
  void Forget(Scene& scene);

  std::vector<std::string> sceneAddresses;
  std::vector<std::unique_ptr<Scene>> scenes;
  Ref<Scene> activeScene;
  std::vector<Ref<Scene>> toLoad;
  std::vector<Ref<Scene>> toUnload;

  std::array<Roster<Component>, ROSTERS> rosters;
  std::vector<Ref<Component>> toStart;
  size_t nextToStart = 0;
  std::vector<Ref<SceneObject>> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;
  /// A stack: callbacks that switch other objects gather above their caller's entries.
  std::vector<Component*> gathered;
};

}  // namespace engine
