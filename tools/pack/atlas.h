#pragma once

#include "pack/package_writer.h"
#include "pack/svg.h"

namespace pack {

struct NamedDrawing {
  std::string name;
  Drawing drawing;
};

/// Adds a package's sprites, and the textures that hold them: shared pages for most, and one of its own for a sprite
/// that repeats, is opaque or is very large.
void AddSprites(const std::string& packageName, std::vector<NamedDrawing> sprites, PackageWriter& writer);

}  // namespace pack
