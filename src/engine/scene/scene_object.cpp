/*
 * Keeps the object tree consistent: who owns an object, whether it is active, and where it stands
 * when it moves. Each change of links or activity raises the tree revision of the object and its
 * ancestors, so cached walks can tell that they are outdated. Switching an object goes through
 * World's Refresh when its effective activity no longer matches its flags, while PropagateActivity
 * sets the new state from the top down.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/type_name.h"
#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject() {
  // The transform is a member, not an entry in the component list, so AddComponent never fills in
  // these links.
  transform.object = this;
  transform.type = &TypeOf<Transform>();
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  return (parent ? parent->GetScene() : Use<World>().ActiveScene()).CreateObject(std::move(name), parent);
}

void SceneObject::SetLayer(Layer value) {
  if (layer == value) return;
  layer = value;
  // Colliders learn of a new layer the way they learn of a move.
  for (TransformWatcher* watcher : transform.watchers) watcher->OnTransformChanged();
}

Scene& SceneObject::GetScene() const {
  // Only a root stores its scene, so moving a subtree to another scene needs no change below its
  // top.
  return parent ? parent->GetScene() : *scene;
}

std::string SceneObject::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  // Under an inactive parent the flag changes but the effective state does not, so there is
  // nothing to refresh.
  if (active != ShouldBeActive()) Use<World>().Refresh(*this);
}

bool SceneObject::ShouldBeActive() const {
  return activeSelf && !dying && (parent ? parent->active : scene->IsLoaded());
}

void SceneObject::PropagateActivity() {
  // An object that keeps its state ends the descent, since the state of those below depends on its
  // own.
  if (active == ShouldBeActive()) return;
  active = !active;
  NoteTreeChange();
  transform.SkipInterpolation();
  // Marks the object as shown in this step, so placing it during the step is not recorded as
  // motion.
  if (Transform::stepping.inStep) transform.shownInStep = Transform::stepping.step;
  if (!active) {
    transform.StopRoutines();
    for (const auto& component : components) component->StopRoutines();
  }
  // Children come last because ShouldBeActive reads the parent's `active`, which must already be
  // the new value.
  for (const auto& child : children) child->PropagateActivity();
}

void SceneObject::NoteTreeChange() {
  for (SceneObject* object = this; object; object = object->parent) ++object->treeRevision;
}

void SceneObject::Destroy() {
  Use<World>().DestroyLater(*this);
}

SceneObject::List& SceneObject::Siblings() const {
  return parent ? parent->children : scene->roots;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  // Must come before the links change, while the parent chain still leads to the old ancestors.
  NoteTreeChange();
  List& siblings = Siblings();
  const auto place = siblings.begin() + SiblingIndex();
  std::unique_ptr<SceneObject> self = std::move(*place);
  siblings.erase(place);
  return self;
}

void SceneObject::SetParent(SceneObject* newParent, Keep keep) {
  if (newParent == parent) return;
  // Contains also counts the object itself. Such a link would close a cycle that no scene owns.
  if (newParent && Contains(*newParent)) throw std::logic_error("cannot put " + Path() + " below itself");
  // The world pose is read while the old parent still applies; after the relinking it would come
  // out relative to the new one.
  const Vec3 position = transform.Position();
  const float rotation = transform.Rotation();
  const Vec2 scale = transform.Scale();

  Scene& home = GetScene();
  std::unique_ptr<SceneObject> self = Detach();
  parent = newParent;
  scene = parent ? nullptr : &home;
  Siblings().push_back(std::move(self));
  // Detach told the old ancestors; this tells the new ones.
  NoteTreeChange();
  transform.Invalidate();

  if (keep == Keep::WorldPose) {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    const Vec2 inherited = parent ? parent->transform.Scale() : Vec2{1, 1};
    // Scales multiply down the tree: world scale 2 under a parent of 4 becomes local 0.5. A zero
    // parent scale cannot be divided out, so the local scale then stays.
    if (inherited.x != 0 && inherited.y != 0) transform.SetLocalScale({scale.x / inherited.x, scale.y / inherited.y});
  }
  for (size_t i = 0; i < components.size(); ++i) components[i]->OnPlaced(keep);
  // After the pose is set, since setting it can itself count as motion within a step.
  transform.SkipInterpolation();
  ForEachInTree([](SceneObject& moved) {
    for (const auto& component : moved.components) component->OnParentChange();
  });
  if (active != ShouldBeActive()) Use<World>().Refresh(*this);
}

bool SceneObject::Contains(const SceneObject& other) const {
  return &other == this || (other.parent && Contains(*other.parent));
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : children) {
    if (child->name != path.substr(0, slash)) continue;
    // The first child with a matching name decides: "Arm/Hand" looks for "Hand" below that "Arm"
    // alone.
    return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
  }
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  const List& siblings = Siblings();
  return static_cast<int>(std::ranges::find(siblings, this, &List::value_type::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  List& siblings = Siblings();
  std::unique_ptr<SceneObject> self = Detach();
  // The size is taken after detaching, so among three siblings an index of 5 becomes 2, the last
  // place.
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

Component& SceneObject::AddComponent(const ComponentType& type) {
  Component& component = *components.emplace_back(type.create());
  component.object = this;
  component.type = &type;
  NoteTreeChange();
  // The object and type links are set before this, as the refresh works on the finished component.
  if (active) Use<World>().Refresh(component);
  return component;
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
  throw ContentError(Path() + " has no " + TypeName(type));
}

}  // namespace engine
