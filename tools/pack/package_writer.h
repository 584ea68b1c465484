#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/package.h"

namespace pack {

/// Collects one package's assets and writes its file.
class PackageWriter {
 public:
  /// Throws a ContentError when the package has such an asset already.
  void Add(engine::AssetEntry entry, std::string bytes = {});
  /// `stamp` stands for the sources, and is kept in the file.
  void Write(const std::filesystem::path& file, const std::string& stamp);

  /// The stamp that a file was written with; empty when it is missing or damaged.
  static std::string StampOf(const std::filesystem::path& file);

 private:
  engine::Json index = engine::Json::Array();
  std::map<std::string, std::string> files;
};

}  // namespace pack
