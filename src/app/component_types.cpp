#include "app/component_types.h"

namespace TarvelonRunner {

void RegisterGameComponents() {}

}  // namespace TarvelonRunner
