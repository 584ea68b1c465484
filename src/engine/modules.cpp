#include "engine/modules.h"

#include "engine/audio/module.h"
#include "engine/engine.h"
#include "engine/tween/module.h"

namespace engine {

void InstallModules(Engine& engine) {
  InstallTweens(engine);
  InstallAudio(engine);
}

}  // namespace engine
