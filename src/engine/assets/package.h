#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"

struct zip;

namespace engine {

/// One line of a package's index.
struct AssetEntry {
  /// "file", or "file#part" for an asset inside another, such as a sprite of a sheet.
  std::string name;
  std::string kind;
  /// The package's file that holds the asset, if it has one.
  std::string file;
  /// What the index itself says of the asset.
  Json data;

  /// The name before the '#'.
  std::string_view MainName() const { return std::string_view(name).substr(0, name.find('#')); }
  /// The name after the '#', or the whole name.
  std::string_view OwnName() const { return std::string_view(name).substr(name.find('#') + 1); }
};

/// The compiled assets of one folder: a zip file whose "index.json" lists them as
/// `[{"name", "kind", "file", "data"}]`. Opening it reads only that index.
class Package {
 public:
  static constexpr const char* INDEX_FILE = "index.json";
  static constexpr const char* FILE_ENDING = ".pack";

  /// Throws a ContentError that names the file when it is missing or damaged.
  Package(std::string name, const std::filesystem::path& file);
  /// An empty package that exists only in memory.
  explicit Package(std::string name);

  const std::string& Name() const { return name; }
  const std::vector<AssetEntry>& Entries() const { return entries; }
  /// Of any kind when `kind` is empty. Null when there is none.
  const AssetEntry* Find(std::string_view assetName, std::string_view kind = {}) const;
  /// The bytes of one of the package's files. Throws a ContentError when it is missing or damaged.
  std::string Read(const std::string& file) const;

  /// Adds an asset in memory, with the bytes of its file if it has one.
  void Add(AssetEntry entry, std::string bytes = {});

 private:
  std::string ReadArchived(const std::string& file) const;

  std::string name;
  std::shared_ptr<zip> archive;
  std::vector<AssetEntry> entries;
  std::map<std::string, std::string> filesInMemory;
};

/// What an asset is loaded from. The package outlives the asset, so its files can be decoded on first use.
struct AssetSource {
  const Package& package;
  const AssetEntry& entry;

  /// "package/name".
  std::string Address() const { return package.Name() + "/" + entry.name; }
  std::string Bytes() const { return package.Read(entry.file); }
  /// The asset's file as JSON or, when it has no file, its data in the index.
  Json Document() const { return entry.file.empty() ? entry.data : Json::Parse(Bytes()); }
};

}  // namespace engine
