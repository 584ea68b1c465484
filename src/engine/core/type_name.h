#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A class's name as the source writes it, without its namespace or enclosing class.
std::string TypeName(const std::type_info& type);

}  // namespace engine
