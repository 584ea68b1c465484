#include "engine/modules.h"

#include "engine/engine.h"

namespace engine {

void InstallModules([[maybe_unused]] Engine& engine) {}

}  // namespace engine
