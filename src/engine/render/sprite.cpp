/*
 * Builds a sprite from the data of its package entry; texture, uv, size and pivot are required.
 */
#include "engine/render/sprite.h"

#include "engine/assets/package.h"
#include "engine/scene/fields.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Load(const AssetSource& source) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = source.entry.OwnName();
  Rect border;
  Fields fields;
  fields.Require("texture", sprite->texture);
  fields.Require("uv", sprite->uv);
  fields.Require("size", sprite->size);
  fields.Require("pivot", sprite->pivot);
  fields.Add("border", border);
  fields.Add("ppu", sprite->pixelsPerUnit);
  fields.Read(source.entry.data, ReadContext());
  // The Rect only carries four numbers here: its width and height are the right and bottom
  // margins.
  sprite->border = {border.x, border.y, border.width, border.height};
  return sprite;
}

}  // namespace engine
