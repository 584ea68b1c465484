#pragma once

#include <filesystem>

#include "pack/compiler.h"

namespace pack {

class SourceLines;

/// Checks the table of threats in the title data, title/threats.json, if the content has one: that the game can play
/// it, and that each threat has its chunks and its icon.
void CheckThreats(const std::filesystem::path& source, Problems& problems, SourceLines& lines);

}  // namespace pack
