/*
 * Draws a sprite at its own or a given size, stretching it or, if its texture repeats in x, tiling
 * it.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/fields.h"

namespace engine {

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("sprite", sprite);
  fields.Add("size", size);
  fields.Add("textureOffset", textureOffset);
  fields.Add("blend", blend);
}

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  const Vec2 own = sprite->WorldRect().Size();
  // Each axis falls back on its own, so a size of (3, 0) sets the width and keeps the sprite's
  // height.
  const Vec2 shown{size.x > 0 ? size.x : own.x, size.y > 0 ? size.y : own.y};
  return Rect::Between(-(shown * sprite->pivot), shown - shown * sprite->pivot);
}

Rect SpriteRenderer::WorldBounds() const {
  return GetTransform().Matrix().Bounds(LocalRect());
}

void SpriteRenderer::Draw(Painter& painter) {
  if (!sprite) return;
  const Rect rect = LocalRect();
  const Texture::Format& format = sprite->texture->GetFormat();
  if (!format.repeatX) return painter.Stretch(*sprite, rect, 1 / sprite->pixelsPerUnit, Paint(), blend);

  const Vec2 tile = sprite->WorldRect().Size();
  // Counts in tiles: a rect 6 wide with a tile of 2 shows 3 repeats. v runs from 1 down, and
  // without repeatY one tile fills the height.
  Rect uv{std::fmod(textureOffset.x, 1.0f), 1, rect.width / tile.x, -1};
  if (format.repeatY) {
    uv.y -= std::fmod(textureOffset.y, 1.0f);
    uv.height = -rect.height / tile.y;
  }
  painter.Quad(*sprite->texture, rect, uv, Paint(), blend);
}

}  // namespace engine
