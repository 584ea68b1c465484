#pragma once

#include "engine/core/json.h"
#include "pack/atlas.h"

namespace pack {

/// The kind of a file that asks for a picture of every skeleton in a folder of packages, so that thumbnails never drift
/// from the art. Each picture is named after its skeleton's package.
inline constexpr const char* PORTRAITS_KIND = "portraits";

/// Draws the skeletons in their setup pose, from the compiled `packages` and through the running engine.
std::vector<Drawing> DrawPortraits(const engine::Json& recipe, const std::vector<std::string>& packages);

}  // namespace pack
