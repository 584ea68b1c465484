#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

/// The opened asset packages, read by package name and asset name. A read gives nothing when the package is not
/// registered or lacks the asset. Its one instance sits on an object of its own, and packages are never closed.
class AssetPackageStore : public engine::Component {
 public:
  static void SetSourceAssetBundleDirectory(std::string_view relativePath);
  static std::string GetStreamingAssetsPath();
  /// Creates the store and reads the manifest. Throws a ContentError that names what cannot be read.
  static engine::Routine Initialize();
  /// Opens what the manifest lists, to be read from the next frame on. Throws like `Initialize`.
  static void LoadAllAssetBundles();

  /// Also finds a sprite of a sheet by its own name.
  template <class T>
  static engine::Asset<T> LoadAsset(std::string_view assetBundleName, std::string_view assetName) {
    return LoadSubAsset<T>(assetBundleName, "", assetName);
  }
  template <class T>
  static engine::Asset<T> LoadSubAsset(std::string_view assetBundleName, std::string_view assetName) {
    return LoadSubAsset<T>(assetBundleName, assetName, assetName);
  }
  template <class T>
  static engine::Asset<T> LoadSubAsset(std::string_view assetBundleName, std::string_view mainAssetName,
                                       std::string_view subAssetName) {
    const std::vector<std::string> found = Addresses(assetBundleName, T::KIND, mainAssetName, subAssetName);
    return found.empty() ? nullptr : engine::LoadAsset<T>(found.front());
  }
  template <class T>
  static std::vector<engine::Asset<T>> LoadAllAssets(std::string_view assetBundleName) {
    std::vector<engine::Asset<T>> all;
    for (const std::string& address : Addresses(assetBundleName, T::KIND, {}, {})) {
      all.push_back(engine::LoadAsset<T>(address));
    }
    return all;
  }
  template <class T>
  static std::vector<engine::Asset<T>> LoadAllAssetsWithSubAssets(std::string_view assetBundleName) {
    return LoadAllAssets<T>(assetBundleName);
  }
  /// From each sub-asset's name to that of the first main asset that holds it. Loads nothing.
  template <class T>
  static std::map<std::string, std::string> LoadAllSubAssetPath(std::string_view assetBundleName) {
    return SubAssetPaths(assetBundleName, T::KIND);
  }
  /// Of any kind.
  static bool Contains(std::string_view assetBundleName, std::string_view assetName);

  void OnFrame() override;

 private:
  /// A package that is open, and is registered at the store's next step.
  struct AssetBundleLoadFromFileOperation {
    std::string AssetBundleName;
    const engine::Package* Bundle;
  };
  struct LoadedBundle {
    const engine::Package* package;
    int referenceCount = 1;
  };

  void Open(const std::string& name);
  /// Counts a read. Null when the package is not registered.
  static const engine::Package* Acquire(std::string_view name);
  /// Without a main name any main asset will do; without a sub-asset name at all, every asset of the kind.
  static std::vector<std::string> Addresses(std::string_view assetBundleName, std::string_view kind,
                                            std::string_view mainName, std::optional<std::string_view> subName);
  static std::map<std::string, std::string> SubAssetPaths(std::string_view assetBundleName, std::string_view kind);

  static inline std::string baseLocation;
  static inline engine::Ref<AssetPackageStore> instance;

  std::vector<std::string> manifest;
  std::map<std::string, LoadedBundle, std::less<>> registered;
  std::vector<AssetBundleLoadFromFileOperation> pending;
};

}  // namespace TarvelonRunner
