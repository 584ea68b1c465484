/*
 * Makes a readable class name from the runtime type information, falling back on the raw name if
 * demangling fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string TypeName(const std::type_info& type) {
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
  const std::string name = demangled ? demangled : type.name();
  std::free(demangled);
  // The search for a colon goes backwards from the first '<', so a::B<c::D> gives B<c::D>. Without
  // a colon, npos + 1 wraps to 0 and the whole name stays.
  return name.substr(name.rfind(':', name.find('<')) + 1);
}

}  // namespace engine
