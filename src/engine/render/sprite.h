#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// A region of a texture, drawn from an SVG. Sizes are in that drawing's units, which in the interface are canvas
/// units.
struct Sprite {
  static constexpr std::string_view KIND = "sprite";
  static std::shared_ptr<Sprite> Load(const AssetSource& source);

  /// The margins that nine-slicing does not stretch.
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  /// Where it lies around its pivot, in world units.
  Rect WorldRect() const {
    return Rect::Between(-(size * pivot) / pixelsPerUnit, (size - size * pivot) / pixelsPerUnit);
  }
  bool IsSliced() const { return border.left + border.top + border.right + border.bottom > 0; }

  std::string name;
  Asset<Texture> texture;
  /// From the sprite's lower left to its upper right, so its height is negative.
  Rect uv;
  Vec2 size;
  /// 0 to 1, from the lower left.
  Vec2 pivot;
  Border border;
  float pixelsPerUnit = 100;
};

}  // namespace engine
