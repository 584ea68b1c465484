/*
 * Defines three small components that each destroy their own object: once the bundles are loaded,
 * after the splash scene has been requested, or at creation if the platform is not ANDROID.
 */
#include "foundation/startup/startup_components.h"

#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/scenes/scenes.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void ManagerSceneCameraController::OnFrame() {
  if (Tarvelon::AssetBundlesLoader()->BundlesLoaded()) Object().Destroy();
}

engine::Routine OBBLoader::HandOver() {
  co_await engine::EndOfFrame{};
  engine::Use<engine::World>().LoadSceneAlone(Scenes::SPLASH_SCENE);
  Object().Destroy();
}

void PlatformDependant::Describe(engine::Fields& fields) {
  fields.Add("platform", platform);
}

void PlatformDependant::OnCreate() {
  // IOS removes the object; the field's default, ANDROID, keeps it.
  if (platform != Platform::ANDROID) Object().Destroy();
}

}  // namespace TarvelonRunner
