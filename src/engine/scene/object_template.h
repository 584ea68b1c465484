#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/scene.h"

namespace engine {

/// An object to make copies of (".object.json"). It is named after its file, lives outside the world and is never
/// active, so its components have their fields but get no callbacks.
class ObjectTemplate {
 public:
  static constexpr std::string_view KIND = "object";
  static std::shared_ptr<ObjectTemplate> Load(const AssetSource& source);

  /// What is set on it here is passed on to later copies.
  SceneObject& Root() const { return *scene.Roots().front(); }

 private:
  Scene scene{"Template"};
};

inline SceneObject& Instantiate(const ObjectTemplate& original, SceneObject* parent = nullptr) {
  return Instantiate(original.Root(), parent);
}

}  // namespace engine
