#include "engine/tween/module.h"

#include "engine/engine.h"
#include "engine/tween/tweens.h"

namespace engine {

// Adds the system that holds the tweens to an engine.
void InstallTweens(Engine& engine) {
  engine.Install<Tweens>();
}

}  // namespace engine
