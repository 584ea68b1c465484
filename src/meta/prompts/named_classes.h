#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/type_name.h"

namespace TarvelonRunner {

/// A new object of the one of `Types` that `name` names, as content names each by its class name; null for a name
/// that none of them has.
template <class Base, class... Types>
std::unique_ptr<Base> MakeNamed(std::string_view name) {
  static const std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>> CLASSES = {
      {engine::TypeName(typeid(Types)), []() -> std::unique_ptr<Base> { return std::make_unique<Types>(); }}...};
  const auto found = CLASSES.find(name);
  return found == CLASSES.end() ? nullptr : found->second();
}

}  // namespace TarvelonRunner
