/*
 * Draws a sprite, or a part of a texture, over the object's rectangle. Image shapes the area to
 * its fit and hands it to Painter::Stretch, while RawImage maps its uvRect into the texture or the
 * sprite's share of one.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace engine {

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Add("sprite", sprite);
  fields.Add("fit", fit);
  fields.Add("borderScale", borderScale);
  fields.Add("blend", blend);
}

void Image::OnPlaced(Keep keep) {
  // Must come first, because it works out the Size() that is tested next.
  Graphic::OnPlaced(keep);
  if (Rectangle().Size() == Vec2{} && !Rectangle().Stretches()) SetNativeSize();
}

void Image::SetNativeSize() {
  if (sprite) Rectangle().SetSize(sprite->size);
}

void Image::Draw(Painter& painter) {
  const Sprite* shown = overrideSprite ? overrideSprite.get() : sprite.get();
  Rect rect = Rectangle().GetRect();
  if (!shown || rect.width <= 0 || rect.height <= 0) return;

  if (fit != Fit::Stretch) {
    // A 50 by 50 sprite in a 200 by 100 rectangle has the ratios 4 and 2: Contain draws it 100 by
    // 100, Cover 200 by 200.
    const auto [least, most] = std::minmax({rect.width / shown->size.x, rect.height / shown->size.y});
    const Vec2 size = shown->size * (fit == Fit::Contain ? least : most);
    // The pivot stays in place, so a pivot at the left edge aligns the sprite left.
    const Vec2 corner = -(size * Rectangle().Pivot());
    rect = Rect::Between(corner, corner + size);
  }
  // Panels wait off screen for most of a run, and a sliced sprite would be found unseen nine times over.
  if (!painter.Sees(rect)) return;
  painter.Stretch(*shown, rect, borderScale, Paint(), blend);
}

void RawImage::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Add("sprite", sprite);
  fields.Add("texture", texture);
  fields.Add("uvRect", uvRect);
}

void RawImage::Draw(Painter& painter) {
  if (!texture && !sprite) return;
  // A texture counts its rows from the top.
  const Rect whole = texture ? Rect{0, 1, 1, -1} : sprite->uv;
  const Rect uv = Rect::Between(Alignment(uvRect.Min()).In(whole), Alignment(uvRect.Max()).In(whole));
  painter.Quad(texture ? *texture : *sprite->texture, Rectangle().GetRect(), uv, Paint());
}

}  // namespace engine
