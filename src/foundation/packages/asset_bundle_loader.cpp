/*
 * Takes the package store through its steps in the order that they need: directory, manifest, then
 * the listed packages. The flag and the event follow after a further wait.
 */
#include "foundation/packages/asset_bundle_loader.h"

#include "engine/engine.h"
#include "foundation/packages/asset_package_store.h"

namespace TarvelonRunner {
namespace {

constexpr float SETTLE_TIME = 1;  // seconds

}  // namespace

engine::Routine AssetBundleLoader::OpenPackages() {
  try {
    AssetPackageStore::SetSourceAssetBundleDirectory("/Android");
    co_await AssetPackageStore::Initialize();
    AssetPackageStore::LoadAllAssetBundles();
  } catch (const engine::ContentError& error) {
    engine::Use<engine::Engine>().Abort(error.what());
    // Leaves the flag false and the event unraised.
    co_return;
  }
  co_await engine::Seconds{SETTLE_TIME};
  // Set before the event, so a listener that asks BundlesLoaded already gets true.
  bundlesLoaded = true;
  bundlesLoadedListeners.Raise();
}

}  // namespace TarvelonRunner
