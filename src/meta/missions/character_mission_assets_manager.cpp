/*
 * Builds three maps from sprite name to sheet name once the asset bundles are loaded, and answers
 * lookups from them. While enabled, the component listens for that moment, and `BuildIndex` then
 * fills the maps and marks them ready. The three getters share `SheetOf` and differ only in the
 * map they search.
 */
#include "meta/missions/character_mission_assets_manager.h"

#include "engine/render/sprite.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/packages/asset_package_store.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {
namespace {

// Returns a copy of the sheet's name, so the result stays valid if the index is built again. A
// missing sprite is an ordinary answer and gives an empty optional.
std::optional<std::string> SheetOf(const std::map<std::string, std::string>& index, const std::string& sprite) {
  const auto found = index.find(sprite);
  return found == index.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

void CharacterMissionAssetsManager::OnEnable() {
  Tarvelon::AssetBundlesLoader()->bundlesLoadedListeners.Add(this, &CharacterMissionAssetsManager::BuildIndex);
}

void CharacterMissionAssetsManager::OnDisable() {
  Tarvelon::AssetBundlesLoader()->bundlesLoadedListeners.Remove(this, &CharacterMissionAssetsManager::BuildIndex);
}

void CharacterMissionAssetsManager::BuildIndex() {
  infoThumbnailsGameplayAssets = AssetPackageStore::LoadAllSubAssetPath<engine::Sprite>(THUMBNAILS_PACKAGE);
  infoTutorialGameplayAssets = AssetPackageStore::LoadAllSubAssetPath<engine::Sprite>(TUTORIALS_PACKAGE);
  infoItemGameplayAssets = AssetPackageStore::LoadAllSubAssetPath<engine::Sprite>(ITEMS_PACKAGE);
  // Set last, so that `Ready` means all three maps are filled. Until then the maps are empty and
  // every lookup finds nothing.
  ready = true;
}

std::optional<std::string> CharacterMissionAssetsManager::GetThumbnailGameplayAssetName(
    const std::string& subAsset) const {
  return SheetOf(infoThumbnailsGameplayAssets, subAsset);
}

std::optional<std::string> CharacterMissionAssetsManager::GetTutorialGameplayAssetName(
    const std::string& subAsset) const {
  return SheetOf(infoTutorialGameplayAssets, subAsset);
}

std::optional<std::string> CharacterMissionAssetsManager::GetItemGameplayAssetName(const std::string& subAsset) const {
  return SheetOf(infoItemGameplayAssets, subAsset);
}

}  // namespace TarvelonRunner
