/*
 * Adds an empty object to a tree, linking it first because the later steps climb through its
 * parent or scene.
 */
#include "engine/scene/scene.h"

namespace engine {

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent, bool active) {
  // Plain new, since the constructor is private and only friends reach it.
  SceneObject& object = *(parent ? parent->children : roots).emplace_back(new SceneObject);
  object.name = std::move(objectName);
  object.parent = parent;
  object.scene = parent ? nullptr : this;
  object.activeSelf = active;
  object.NoteTreeChange();
  object.PropagateActivity();
  return object;
}

}  // namespace engine
