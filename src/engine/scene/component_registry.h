#pragma once

#include <map>
#include <string>

#include "engine/core/type_name.h"
#include "engine/scene/component.h"

namespace engine {

/// The component types that content can name.
class ComponentRegistry {
 public:
  /// Content names each type by its class name.
  template <class... Types>
  void Add() {
    (Add(TypeOf<Types>(), TypeName(typeid(Types))), ...);
  }

  /// Throws a ContentError for an unknown name.
  const ComponentType& Named(std::string_view name) const;

 private:
  void Add(ComponentType& type, std::string name);

  std::map<std::string, const ComponentType*, std::less<>> types;
};

}  // namespace engine
