#pragma once

#include "engine/scene/world.h"

namespace TarvelonRunner::EditorUtils {

/// Every T in every loaded scene, active or not.
template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
  std::vector<T*> all;
  engine::Use<engine::World>().ForEachObject([&](engine::SceneObject& object) {
    for (T* component : object.GetComponents<T>()) all.push_back(component);
  });
  return all;
}

}  // namespace TarvelonRunner::EditorUtils
