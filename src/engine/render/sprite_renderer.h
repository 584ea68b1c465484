#pragma once

#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {

/// Shows a sprite around its pivot.
class SpriteRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(Painter& painter) override;

  Rect LocalRect() const;
  Rect WorldBounds() const;

  Asset<Sprite> sprite;
  /// In world units; an axis left at 0 has the sprite's own size. A repeating sprite is tiled to it, any other is
  /// stretched or sliced.
  Vec2 size;
  /// Scrolls a repeating sprite, in tiles.
  Vec2 textureOffset;
  Blend blend = Blend::Normal;
};

}  // namespace engine
