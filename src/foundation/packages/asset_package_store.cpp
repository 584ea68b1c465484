/*
 * Opens packages through the engine and makes them available by name once a frame has moved them
 * from the pending list to the registered map. The directory is set first; Initialize then creates
 * the instance and reads the manifest, whose names LoadAllAssetBundles opens. Lookups walk a
 * package's entries and yield addresses, which the templates of the class load.
 */
#include "foundation/packages/asset_package_store.h"

#include <algorithm>

#include "engine/assets/package.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {
namespace {

constexpr std::string_view FILE_SCHEME = "file://";
const std::string MANIFEST_PACKAGE = "Android";
const std::string MANIFEST_ADDRESS = MANIFEST_PACKAGE + "/AssetBundleManifest";

}  // namespace

void AssetPackageStore::SetSourceAssetBundleDirectory(std::string_view relativePath) {
  baseLocation = GetStreamingAssetsPath().append(relativePath);
  // A folder of packages given by hand (--packages) need not bear the platform's name: it is read as it is.
  const std::filesystem::path packages = engine::Use<engine::Assets>().Directory();
  // For "/Android", a package directory of /data/Android passes as it is; /data/custom differs in
  // its last part and becomes the base itself, in place of /data/Android.
  if (packages.filename() != std::filesystem::path(relativePath).filename())
    baseLocation = std::string(FILE_SCHEME) + packages.string();
}

std::string AssetPackageStore::GetStreamingAssetsPath() {
  const std::filesystem::path packages = engine::Use<engine::Assets>().Directory();
  return std::string(FILE_SCHEME) + packages.parent_path().string();
}

engine::Routine AssetPackageStore::Initialize() {
  // Has to exist before anything is opened, since the pending and registered packages are its
  // members.
  instance = &engine::SceneObject::Create("AssetPackageStore").AddComponent<AssetPackageStore>();
  // Open only queues the package. OnFrame registers it, so the loop below yields frame by frame
  // until that has happened.
  instance->Open(MANIFEST_PACKAGE);
  while (!instance->registered.contains(MANIFEST_PACKAGE)) co_await engine::NextFrame{};

  const auto manifest = engine::LoadAsset<engine::DataAsset>(MANIFEST_ADDRESS);
  engine::Within(MANIFEST_ADDRESS, [&] { engine::ReadValue(instance->manifest, manifest->data.At("packages")); });
}

void AssetPackageStore::LoadAllAssetBundles() {
  if (!instance) return;
  for (const std::string& name : instance->manifest) instance->Open(name);
}

void AssetPackageStore::Open(const std::string& name) {
  // A name that is registered or still pending is not opened a second time. For a registered one,
  // this test itself counts as a read.
  if (Acquire(name) || std::ranges::count(pending, name, &AssetBundleLoadFromFileOperation::AssetBundleName) > 0)
    return;
  // The engine gets a plain path, without the scheme. On a base shorter than the scheme substr
  // throws std::out_of_range, so the directory must be set before the first Open.
  const std::string directory = baseLocation.substr(FILE_SCHEME.size());
  pending.push_back({name, &engine::Use<engine::Assets>().Open(name, directory)});
}

void AssetPackageStore::OnFrame() {
  // A package enters with a count of 1, to which each successful Acquire adds one.
  for (const auto& [name, package] : pending) registered[name] = {package};
  pending.clear();
}

const engine::Package* AssetPackageStore::Acquire(std::string_view name) {
  if (!instance) return nullptr;
  const auto found = instance->registered.find(name);
  if (found == instance->registered.end()) return nullptr;
  ++found->second.referenceCount;
  return found->second.package;
}

std::vector<std::string> AssetPackageStore::Addresses(std::string_view assetBundleName, std::string_view kind,
                                                      std::string_view mainName,
                                                      std::optional<std::string_view> subName) {
  std::vector<std::string> addresses;
  const engine::Package* package = Acquire(assetBundleName);
  if (!package) return addresses;
  for (const engine::AssetEntry& entry : package->Entries()) {
    // An empty main name lifts its test, but an empty sub-asset name is still compared; only an
    // absent one matches every entry.
    if (entry.kind == kind && (mainName.empty() || entry.MainName() == mainName) &&
        (!subName || entry.OwnName() == *subName)) {
      addresses.push_back(engine::AssetSource{*package, entry}.Address());
    }
  }
  return addresses;
}

std::map<std::string, std::string> AssetPackageStore::SubAssetPaths(std::string_view assetBundleName,
                                                                    std::string_view kind) {
  std::map<std::string, std::string> mainNames;
  const engine::Package* package = Acquire(assetBundleName);
  if (!package) return mainNames;
  for (const engine::AssetEntry& entry : package->Entries()) {
    // emplace leaves an existing key alone, so the first holder stays: with "coin" under "gold"
    // and later under "items", the map gives "gold".
    if (entry.kind == kind) mainNames.emplace(entry.OwnName(), entry.MainName());
  }
  return mainNames;
}

bool AssetPackageStore::Contains(std::string_view assetBundleName, std::string_view assetName) {
  if (!instance) return false;
  // Searches the map directly and not through Acquire, so that asking does not raise the count.
  const auto found = instance->registered.find(assetBundleName);
  return found != instance->registered.end() &&
         std::ranges::count(found->second.package->Entries(), assetName, &engine::AssetEntry::OwnName) > 0;
}

}  // namespace TarvelonRunner
