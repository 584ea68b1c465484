/*
 * Runs one routine that waits for the end of the frame, loads the splash scene and destroys its
 * object.
 */
#include "foundation/startup/obb_loader.h"

#include "engine/scene/world.h"
#include "foundation/scenes/scenes.h"

namespace TarvelonRunner {

engine::Routine OBBLoader::HandOver() {
  co_await engine::EndOfFrame{};
  engine::Use<engine::World>().LoadSceneAlone(Scenes::SPLASH_SCENE);
  Object().Destroy();
}

}  // namespace TarvelonRunner
