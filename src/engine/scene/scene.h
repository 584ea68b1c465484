#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

/// Owns a set of root objects. Nothing in it is active until it is loaded; a template's scene never is.
class Scene final : public Tracked {
 public:
  explicit Scene(std::string name) : name(std::move(name)) {}

  const std::string& Name() const { return name; }
  /// From the start of the frame after the request, until the scene is gone.
  bool IsLoaded() const { return loaded; }
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }

  /// An empty object under `parent`, which is in this scene, or as a root.
  SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr, bool active = true);

  template <class Visit>
  void ForEachObject(Visit&& visit) const {
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->ForEachInTree(visit);
  }

 private:
  friend class SceneObject;
  friend class World;

  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
  bool loaded = false;
};

}  // namespace engine
