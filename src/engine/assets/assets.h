#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/json.h"
#include "engine/core/services.h"

namespace engine {

class Package;

/// Opens packages when they are first needed, and loads each asset once. An address is the package's name, a slash
/// and the asset's name: "environments/forest/sky", "ui/icons#play".
class Assets {
 public:
  /// Packages are the files "<directory>/<package name>.pack".
  explicit Assets(std::string directory);
  ~Assets();

  const std::string& Directory() const { return directory; }
  /// Throws a ContentError that names the package when it is missing or damaged.
  const Package& Open(std::string_view packageName) { return Open(packageName, directory); }
  const Package& Open(std::string_view packageName, const std::string& fromDirectory);
  /// A package in memory, made on first use, that takes the place of any file of that name.
  Package& InMemory(std::string_view packageName);

  /// Throws a ContentError that names the asset when it is missing or malformed.
  template <class T>
  Asset<T> Load(std::string_view address) {
    return std::static_pointer_cast<const T>(
        Load(address, T::KIND, [](const AssetSource& source) { return std::shared_ptr<const void>(T::Load(source)); }));
  }
  /// Whether the address's package, which must exist, holds such an asset. Of any kind when `kind` is empty.
  bool Has(std::string_view address, std::string_view kind = {});
  /// The JSON that an asset was written as, read anew.
  Json ReadDocument(std::string_view address, std::string_view kind);

  /// Drops the assets that nothing holds any longer; with `under`, only those whose address begins so.
  void UnloadUnused(std::string_view under = {});
  /// Drops every asset; those that are held live on with their holders.
  void UnloadAll();

 private:
  using Loader = std::shared_ptr<const void> (*)(const AssetSource&);

  std::shared_ptr<const void> Load(std::string_view address, std::string_view kind, Loader loader);
  AssetSource Locate(std::string_view address, std::string_view kind);

  std::string directory;
  std::map<std::string, std::unique_ptr<Package>, std::less<>> packages;
  // By address and kind. Null while the asset is being loaded.
  std::map<std::pair<std::string, std::string_view>, std::shared_ptr<const void>> loaded;
};

template <class T>
Asset<T> LoadAsset(std::string_view address) {
  return Use<Assets>().Load<T>(address);
}

/// A file of plain text (".txt").
struct TextAsset {
  static constexpr std::string_view KIND = "text";
  static std::shared_ptr<TextAsset> Load(const AssetSource& source);

  std::string text;
};

/// JSON that the game reads for itself (".data.json").
struct DataAsset {
  static constexpr std::string_view KIND = "data";
  static std::shared_ptr<DataAsset> Load(const AssetSource& source);

  Json data;
};

}  // namespace engine
