#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pack {

struct Options {
  std::filesystem::path source;
  std::filesystem::path destination;
  std::filesystem::path fontFolder;
  std::filesystem::path fontLicence;
  /// Files from outside the content, by "folder/name" in the packages: the fallback fonts and their licences.
  std::map<std::string, std::filesystem::path> outsideFiles;
};

/// One line for each thing that is wrong, naming its file.
using Problems = std::vector<std::string>;

/// Writes a package for each folder of content, and the manifest. A package whose sources are unchanged is left alone,
/// and one whose folder is gone is removed. Returns the packages' names.
std::vector<std::string> CompilePackages(const Options& options, Problems& problems);

/// Loads everything in the packages as the game would. A problem in a document names its source file and line.
void ValidatePackages(const Options& options, const std::vector<std::string>& names, Problems& problems);

}  // namespace pack
