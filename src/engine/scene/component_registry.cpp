/*
 * Maps names to component types; adding fills in the type's own name too.
 */
#include "engine/scene/component_registry.h"

#include <fmt/core.h>

#include "engine/core/errors.h"

namespace engine {

void ComponentRegistry::Add(ComponentType& type, std::string name) {
  // An existing entry stays, so adding the same type twice is harmless, while a second type of
  // that name throws.
  if (types.try_emplace(name, &type).first->second != &type) {
    throw std::logic_error("two component types are named " + name);
  }
  type.name = std::move(name);
}

const ComponentType& ComponentRegistry::Named(std::string_view name) const {
  const auto found = types.find(name);
  if (found == types.end()) throw ContentError(fmt::format("unknown component \"{}\"", name));
  return *found->second;
}

}  // namespace engine
