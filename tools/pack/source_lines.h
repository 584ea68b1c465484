#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pack {

/// Puts the file and line of a document's source in front of a problem that starts with the document's address:
/// "yard/yard: Stars (ParticleSystem): unknown field "bust"" becomes "yard/yard.scene.json:14: Stars ...".
class SourceLines {
 public:
  /// A document at `address` ("yard/yard") that was compiled from `file` ("yard/yard.scene.json") in `folder`.
  void Add(std::string address, std::string file, std::filesystem::path path);

  std::string Locate(const std::string& problem) const;

 private:
  struct Source {
    std::string file;
    std::filesystem::path path;
  };
  std::map<std::string, Source, std::less<>> sources;
};

}  // namespace pack
