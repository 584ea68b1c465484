#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

/// What stays the same when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A named thing in a scene, with a transform, children and components. Its parent or its scene owns it; everything
/// else holds a Ref.
class SceneObject final : public Tracked {
 public:
  /// An empty, active object at the origin of `parent`, or of the active scene.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  SceneObject(const SceneObject&) = delete;
  ~SceneObject() override;

  std::string name;
  std::string tag;

  Layer GetLayer() const { return layer; }
  void SetLayer(Layer value);
  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  Scene& GetScene() const;
  /// "Root/Child/Grandchild".
  std::string Path() const;

  /// Active itself and through all its ancestors.
  bool IsActive() const { return active; }
  bool IsActiveSelf() const { return activeSelf; }
  void SetActive(bool value);
  /// Takes effect at the end of the frame, with the children that the object has then.
  void Destroy();

  SceneObject* Parent() const { return parent; }
  /// The object becomes the last child and joins the parent's scene. Without a parent it stays in its scene.
  void SetParent(SceneObject* newParent, Keep keep = Keep::WorldPose);
  /// Whether `other` is this object or lies below it.
  bool Contains(const SceneObject& other) const;
  int ChildCount() const { return static_cast<int>(children.size()); }
  SceneObject& Child(int index) const { return *children.at(index); }
  /// The descendant at a path such as "Arm/Hand", active or not; null when there is none.
  SceneObject* Find(std::string_view path) const;
  int SiblingIndex() const;
  /// Clamped to the siblings there are.
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  /// Changes whenever this object or one below it gains or loses a child, a component or its activity, or one of
  /// their components starts or stops running. A walk over the tree may keep what it found while this stays the same.
  std::uint64_t TreeRevision() const { return treeRevision; }

  /// Visits this object and all below it, parents first. The visitor must not rearrange them.
  template <class Visit>
  void ForEachInTree(Visit&& visit) {
    visit(*this);
    for (size_t i = 0; i < children.size(); ++i) children[i]->ForEachInTree(visit);
  }

  /// On an active object the component is created and enabled at once.
  template <class T>
  T& AddComponent() {
    Component& component = AddComponent(TypeOf<T>());
    component.OnPlaced(Keep::WorldPose);
    return static_cast<T&>(component);
  }
  Component& AddComponent(const ComponentType& type);
  /// In the order they were added; the transform is not among them.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  /// The first component that is a T, or null.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::same_as<T, Transform>) return const_cast<Transform*>(&transform);
    for (const auto& component : components) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  /// Throws when the object has no T.
  template <class T>
  T& Require() const {
    T* found = GetComponent<T>();
    if (!found) ThrowMissing(typeid(T));
    return *found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> all;
    AppendComponents(all);
    return all;
  }
  /// On this object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParents() const {
    T* found = GetComponent<T>();
    return found || !parent ? found : parent->GetComponentInParents<T>();
  }
  /// On this object or below it, depth first, active or not.
  template <class T>
  T* GetComponentInChildren() const {
    T* found = GetComponent<T>();
    for (size_t i = 0; !found && i < children.size(); ++i) found = children[i]->GetComponentInChildren<T>();
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren() {
    std::vector<T*> all;
    ForEachInTree([&](const SceneObject& object) { object.AppendComponents(all); });
    return all;
  }

 private:
  friend class Scene;
  friend class World;
  using List = std::vector<std::unique_ptr<SceneObject>>;

  SceneObject();
  [[noreturn]] void ThrowMissing(const std::type_info& type) const;
  /// The list that owns this object.
  List& Siblings() const;
  std::unique_ptr<SceneObject> Detach();
  bool ShouldBeActive() const;
  /// Sets `active` for this object and those below it, before any callback runs.
  void PropagateActivity();
  /// Moves on the tree revision of this object and of all above it.
  void NoteTreeChange();

  template <class T>
  void AppendComponents(std::vector<T*>& all) const {
    for (const auto& component : components) {
      if (T* found = dynamic_cast<T*>(component.get())) all.push_back(found);
    }
  }

  Transform transform;
  Layer layer;
  SceneObject* parent = nullptr;
  /// Set on root objects only.
  Scene* scene = nullptr;
  List children;
  std::vector<std::unique_ptr<Component>> components;
  std::uint64_t treeRevision = 1;
  bool activeSelf = true;
  bool active = false;
  bool dying = false;
};

/// Copies an object with everything below it, under `parent` or into the active scene, with the original's name and
/// local pose. References that point into the original point into the copy.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

}  // namespace engine
