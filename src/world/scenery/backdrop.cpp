/*
 * Draws a sprite on a plane set at the distance where the view is VIEW_HEIGHT high, so that its
 * size on screen does not depend on the camera. Draw finds that plane from the current view, then
 * the sprite's rectangle on it, and last the strip beneath. A covering sprite skips all of this.
 */
#include "world/scenery/backdrop.h"

#include "engine/render/painter.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace TarvelonRunner {
namespace {

// Keeps the corners covered while the camera shakes.
constexpr float OVERSCAN = 1.25f;
// How far the level ground usually lies below the middle of the view.
constexpr float USUAL_EYE_HEIGHT = 4.6f;

}  // namespace

void Backdrop::Describe(engine::Fields& fields) {
  SpriteRenderer::Describe(fields);
  fields.Add("cover", cover);
  fields.Add("grounded", grounded);
  fields.Add("sink", sink);
}

void Backdrop::Draw(engine::Painter& painter) {
  using engine::Rect;
  using engine::Vec2;
  if (!sprite) return;
  if (cover) return painter.Cover(Paint(), blend, sprite.get());

  const engine::View& view = painter.CurrentView();
  const float distance = VIEW_HEIGHT / 2 / view.halfHeight;
  const float eyeHeight = view.eye.y * distance / std::max(-view.eye.z, 1.0f);
  painter.Place({.origin = view.eye.XY()}, view.eye.z + distance);

  Rect rect = LocalRect();
  rect.x += GetTransform().LocalPosition().x;
  // With halfHeight 0.5, the plane is 19 away; an eye at y 10, z -20 then gives an eyeHeight of
  // 9.5, and a sink of 0.5 lowers the picture by 2.45.
  rect.y += GetTransform().LocalPosition().y - sink * std::max(eyeHeight - USUAL_EYE_HEIGHT, 0.0f);
  Rect uv = sprite->uv;
  const Vec2 reach = Vec2{view.aspect, 1} * (OVERSCAN * VIEW_HEIGHT / 2);
  if (sprite->texture->GetFormat().repeatX) {
    // Puts the offset's fraction at the middle of the view: for a reach of 23.75 and a width of
    // 19, the quad starts 1.25 tiles before it and spans 2.5.
    uv = {std::fmod(textureOffset.x, 1.0f) - reach.x / rect.width, 1, 2 * reach.x / rect.width, -1};
    rect.x = -reach.x;
    rect.width = 2 * reach.x;
  }
  painter.Quad(*sprite->texture, rect, uv, Paint(), blend);
  if (grounded && rect.y > -reach.y) {
    const Rect below = Rect::Between({rect.x, -reach.y}, {rect.Max().x, rect.y});
    painter.Quad(*sprite->texture, below, {uv.x, uv.y, 0, 0}, Paint(), blend);
  }
}

}  // namespace TarvelonRunner
