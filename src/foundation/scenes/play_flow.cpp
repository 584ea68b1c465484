/*
 * Finds the play flow by casting the current scene's controller, null when the cast fails.
 */
#include "foundation/scenes/play_flow.h"

#include "foundation/scenes/scenes.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

PlayFlow* PlayFlow::Current() {
  return Tarvelon::Scenes() ? dynamic_cast<PlayFlow*>(Tarvelon::Scenes()->CurrentController()) : nullptr;
}

}  // namespace TarvelonRunner
