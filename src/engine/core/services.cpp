/*
 * Turns the lookup of a service that is not installed into an exception naming its type.
 */
#include "engine/core/services.h"

#include <stdexcept>

#include "engine/core/type_name.h"

namespace engine {

void ThrowMissingService(const std::type_info& type) {
  throw std::logic_error("no service is installed as " + TypeName(type));
}

}  // namespace engine
