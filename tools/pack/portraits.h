#pragma once

#include "engine/core/json.h"
#include "pack/atlas.h"

namespace pack {

/// The kind of a file that asks for a picture of every skeleton in a folder of packages, so that thumbnails never drift
/// from the art. Each picture is named after its skeleton's package. It may also name a list of pictures that are
/// composed of figures.
inline constexpr const char* PORTRAITS_KIND = "portraits";

/// The pictures are drawn again when a package in one of these folders changes.
std::vector<std::string> SourceFolders(const engine::Json& recipe);

/// Draws the skeletons in their setup pose, and the composed pictures, from the compiled `packages` and through the
/// running engine.
std::vector<Drawing> DrawPortraits(const engine::Json& recipe, const std::vector<std::string>& packages);

}  // namespace pack
