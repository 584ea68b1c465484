/*
 * Copies an object tree, with its components and their fields, into the parent's scene or else the
 * active one. Copier first creates every object and component and records each pair in the map,
 * then copies the fields through that map, so CopyStructure must be complete before CopyFields
 * runs.
 */
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Copies a tree in two passes, so that references can point forwards.
class Copier {
 public:
  SceneObject& CopyStructure(const SceneObject& original, Scene& scene, SceneObject* parent, bool active) {
    SceneObject& copy = scene.CreateObject(original.name, parent, active);
    // Set before the children are walked, because the check in the loop below needs it.
    if (!root) root = &copy;
    copy.tag = original.tag;
    copy.SetLayer(original.GetLayer());
    const Transform& pose = original.GetTransform();
    copy.GetTransform().SetLocalPosition(pose.LocalPosition());
    copy.GetTransform().SetLocalRotation(pose.LocalRotation());
    copy.GetTransform().SetLocalScale(pose.LocalScale());
    map.Add(original, copy);
    map.Add(pose, copy.GetTransform());

    for (const auto& component : original.Components()) {
      Component& twin = copy.AddComponent(component->Type());
      twin.SetEnabled(component->IsEnabled());
      map.Add(*component, twin);
      originals.push_back(component.get());
    }
    for (int i = 0; i < original.ChildCount(); ++i) {
      // The copy may be growing inside the original.
      const SceneObject& child = original.Child(i);
      // When an object is copied under itself, the new copy becomes one of the children being
      // walked; without this test the recursion would copy the copy without end.
      if (&child != root) CopyStructure(child, scene, &copy, child.IsActiveSelf());
    }
    return copy;
  }

  void CopyFields() const {
    for (Component* original : originals) CopyValue(*map(original), *original, map);
    // A separate loop, so that each OnPlaced finds the fields of all the copies filled.
    for (Component* original : originals) map(original)->OnPlaced(Keep::LocalPose);
  }

 private:
  CopyMap map;
  std::vector<Component*> originals;
  SceneObject* root = nullptr;
};

}  // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
  Copier copier;
  SceneObject& copy =
      copier.CopyStructure(original, parent ? parent->GetScene() : Use<World>().ActiveScene(), parent, false);
  copier.CopyFields();
  // The root stays inactive until its fields are copied, and only then takes the original's state.
  copy.SetActive(original.IsActiveSelf());
  return copy;
}

}  // namespace engine
