#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// Nothing when the file cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Writes aside, syncs and renames, so that the file is always whole; only the user can read it. Throws a
/// std::runtime_error that names the file.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

/// Creates the folder, and those above it, for the user alone. Throws like ReplaceFile.
void MakePrivateFolder(const std::filesystem::path& folder);

/// Where the game's read-only data is: share/tarvelon, beside the folder of the running program.
std::filesystem::path ShareFolder();

}  // namespace platform
