/*
 * Translates layer names into numbers and masks. A layer's number is its position in the names,
 * with "Default" at 0, so reordering the project's list renumbers its layers.
 */
#include "engine/scene/layers.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/services.h"

namespace engine {

Layers::Layers(const Json& list) {
  if (list.IsNull()) return;
  for (const Json& name : list.Items()) names.push_back(name.AsString());
  // The count includes "Default", so the list itself may hold 31 names, which keeps the shift in
  // Layer::Mask within its 32 bits.
  if (names.size() > MAX_LAYERS) throw ContentError(fmt::format("there can be only {} layers", MAX_LAYERS));
}

Layer Layers::Named(std::string_view name) const {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) throw ContentError(fmt::format("unknown layer \"{}\"", name));
  return {static_cast<int>(found - names.begin())};
}

Layer LayerNamed(std::string_view name) {
  return Use<Layers>().Named(name);
}

LayerMask LayersNamed(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) mask |= LayerNamed(name).Mask();
  return mask;
}

}  // namespace engine
