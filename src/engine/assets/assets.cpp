/*
 * Opens packages and loads assets on demand, keeping both in maps. The public Load template passes
 * T's loader to the private Load, which has Locate split the address, open the package and find
 * the entry. Opened packages stay until the Assets object ends; loaded assets are shared with
 * their holders until an unload call drops them.
 */
#include "engine/assets/assets.h"

#include <fmt/core.h>

#include "engine/assets/package.h"

namespace engine {
namespace {

struct Address {
  std::string_view package;
  std::string_view name;
};

Address Split(std::string_view address) {
  // Only a slash before the first "#" can divide: "ui/icons#a/b" gives "ui" and "icons#a/b".
  // Without a "#" the last slash counts. The parts are views into `address` and must not outlive
  // it.
  const size_t slash = address.rfind('/', address.find('#'));
  if (slash == std::string_view::npos) {
    throw ContentError(fmt::format("\"{}\" is no asset address (package/name)", address));
  }
  return {address.substr(0, slash), address.substr(slash + 1)};
}

}  // namespace

Assets::Assets(std::string directory) : directory(std::move(directory)) {}

Assets::~Assets() = default;

const Package& Assets::Open(std::string_view packageName, const std::string& fromDirectory) {
  // Packages are known by name alone, so `fromDirectory` matters only for the first opening.
  if (const auto found = packages.find(packageName); found != packages.end()) return *found->second;
  const std::string name(packageName);
  auto package = std::make_unique<Package>(name, std::filesystem::path(fromDirectory) / (name + Package::FILE_ENDING));
  return *packages.emplace(name, std::move(package)).first->second;
}

Package& Assets::InMemory(std::string_view packageName) {
  // Open looks in this same map first, so a package made here is found before any file.
  std::unique_ptr<Package>& package = packages[std::string(packageName)];
  if (!package) package = std::make_unique<Package>(std::string(packageName));
  return *package;
}

bool Assets::Has(std::string_view address, std::string_view kind) {
  const auto [package, name] = Split(address);
  return Open(package).Find(name, kind) != nullptr;
}

AssetSource Assets::Locate(std::string_view address, std::string_view kind) {
  const auto [packageName, name] = Split(address);
  const Package& package = Open(packageName);
  const AssetEntry* entry = package.Find(name, kind);
  if (!entry) throw ContentError(fmt::format("unknown {} \"{}\"", kind, address));
  return {package, *entry};
}

Json Assets::ReadDocument(std::string_view address, std::string_view kind) {
  const AssetSource source = Locate(address, kind);
  return Within(address, [&] { return source.Document(); });
}

std::shared_ptr<const void> Assets::Load(std::string_view address, std::string_view kind, Loader loader) {
  // The slot goes in null before loading, so an asset that comes back to itself through others
  // meets the null and is reported instead of recursing forever. Nested loads may add slots, as
  // map iterators stay valid. The key holds `kind` as a view, which must therefore last, as
  // T::KIND does.
  const auto [slot, isNew] = loaded.try_emplace({std::string(address), kind});
  if (!isNew) {
    if (!slot->second) throw ContentError(fmt::format("the {} \"{}\" refers to itself", kind, address));
    return slot->second;
  }
  try {
    const AssetSource source = Locate(address, kind);
    return slot->second = Within(address, [&] { return loader(source); });
  } catch (...) {
    // A null slot left behind would make the next attempt look like a self-reference.
    loaded.erase(slot);
    throw;
  }
}

void Assets::UnloadUnused(std::string_view under) {
  const auto unused = [under](const auto& slot) {
    // A count of 1 means that only this map holds the asset. A slot still being loaded is null and
    // counts 0, so it stays.
    return slot.second.use_count() == 1 && slot.first.first.starts_with(under);
  };
  // Dropping one asset can free those it held.
  while (std::erase_if(loaded, unused) > 0) {
  }
}

void Assets::UnloadAll() {
  loaded.clear();
}

std::shared_ptr<TextAsset> TextAsset::Load(const AssetSource& source) {
  return std::make_shared<TextAsset>(source.Bytes());
}

std::shared_ptr<DataAsset> DataAsset::Load(const AssetSource& source) {
  return std::make_shared<DataAsset>(source.Document());
}

}  // namespace engine
