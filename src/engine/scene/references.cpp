/*
 * Resolves the reference paths of content, one step at a time from the object being loaded.
 * FindComponent lets FindObject follow the path before the colon, then searches the object it
 * leads to. A reference that leads nowhere throws, so callers get a valid object or component.
 */
#include <fmt/core.h>

#include "engine/core/type_name.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

SceneObject* FindNearest(SceneObject& from, std::string_view name) {
  SceneObject* found = nullptr;
  const auto consider = [&](SceneObject& object) {
    if (object.name != name) return;
    // Two matches are an error only within the same scope; a nearer match ends the search before a
    // wider scope is tried.
    if (found) throw ContentError(fmt::format("\"#{}\" is both {} and {}", name, found->Path(), object.Path()));
    found = &object;
  };
  for (SceneObject* scope = &from; scope && !found; scope = scope->Parent()) scope->ForEachInTree(consider);
  if (!found) from.GetScene().ForEachObject(consider);
  return found;
}

SceneObject* FollowStep(SceneObject& from, std::string_view step) {
  if (step == ".") return &from;
  if (step == "..") return from.Parent();
  return step.starts_with('#') ? FindNearest(from, step.substr(1)) : from.Find(step);
}

}  // namespace

SceneObject& ReadContext::FindObject(std::string_view reference) const {
  SceneObject* found = object;
  // "#Menu/Title" takes the step "#Menu" up to 5, then "Title" from 6 to 11; start becomes 12,
  // past the size, and the loop ends. A context without an object skips the loop and throws below.
  for (size_t start = 0; found && start <= reference.size();) {
    const size_t end = std::min(reference.find('/', start), reference.size());
    found = FollowStep(*found, reference.substr(start, end - start));
    start = end + 1;
  }
  if (!found) throw ContentError(fmt::format("unknown object \"{}\"", reference));
  return *found;
}

Component& ReadContext::FindComponent(std::string_view reference, const std::type_info& type,
                                      bool (*fits)(Component&)) const {
  const size_t colon = reference.find(':');
  SceneObject& owner = FindObject(reference.substr(0, colon));
  const std::string_view typeName = colon == std::string_view::npos ? "" : reference.substr(colon + 1);
  for (const auto& component : owner.Components()) {
    // Without a type name, the first component that fits is taken.
    if (fits(*component) && (typeName.empty() || component->Type().name == typeName)) return *component;
  }
  // The transform is tried last, and only when the reference names no type.
  if (typeName.empty() && fits(owner.GetTransform())) return owner.GetTransform();
  throw ContentError(fmt::format("{} has no {}", owner.Path(), typeName.empty() ? TypeName(type) : typeName));
}

}  // namespace engine
