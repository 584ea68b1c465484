#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace pack {

/// One sprite as an SVG describes it, with its premultiplied pixels.
struct Drawing {
  /// Empty unless it comes from a sheet.
  std::string id;
  engine::Picture picture;
  engine::Vec2 size;
  engine::Vec2 pivot;
  /// Left, top, right, bottom.
  std::vector<float> border;
  float pixelsPerUnit = 100;
  bool repeatX = false;
  bool repeatY = false;
  /// Gets a texture of its own.
  bool alone = false;
};

/// The whole drawing, or each top-level group of a sheet. Throws a ContentError for a malformed file.
std::vector<Drawing> Rasterise(const std::string& svg);

}  // namespace pack
