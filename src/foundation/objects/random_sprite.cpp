/*
 * Picks from the sprite list on each enabling, so an object switched off and on again may change
 * its look.
 */
#include "foundation/objects/random_sprite.h"

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

void RandomSprite::Describe(engine::Fields& fields) {
  fields.Require("sprites", sprites);
}

void RandomSprite::OnEnable() {
  Object().Require<engine::SpriteRenderer>().sprite = engine::Random().Pick(sprites);
}

}  // namespace TarvelonRunner
