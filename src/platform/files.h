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

/// Moves a damaged file out of the way, to "file.damaged" or the first "file.damagedN" that is free, so that the
/// game can write anew without losing what the player may still want from it; with `copy`, the file stays too.
/// Gives the new name, or the old one when it cannot be moved.
std::filesystem::path KeepAside(const std::filesystem::path& file, bool copy = false);

/// The line, counting from 1, on which `needle` first stands in `text`; 0 where it does not.
int LineOf(std::string_view text, std::string_view needle);

/// Creates the folder, and those above it, for the user alone. Throws like ReplaceFile.
void MakePrivateFolder(const std::filesystem::path& folder);

/// Where the game's read-only data is: share/tarvelon, beside the folder of the running program.
std::filesystem::path ShareFolder();

}  // namespace platform
