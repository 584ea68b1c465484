/*
 * Asks the bundle loader in each frame and destroys its own object as soon as the bundles are
 * loaded.
 */
#include "foundation/startup/manager_scene_camera_controller.h"

#include "engine/scene/scene_object.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void ManagerSceneCameraController::OnFrame() {
  if (Tarvelon::AssetBundlesLoader()->BundlesLoaded()) Object().Destroy();
}

}  // namespace TarvelonRunner
