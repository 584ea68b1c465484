/*
 * Holds two independent behaviours: a random choice of sprite on enabling, and an event raised in
 * frames where a key is pressed. Both take their settings from the fields that they describe.
 */
#include "foundation/objects/small_components.h"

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

void OnKeyPressed::Describe(engine::Fields& fields) {
  fields.Require("key", key);
  fields.Add("function", function);
}

void OnKeyPressed::OnFrame() {
  if (engine::Use<engine::Input>().KeyPressed(engine::Key{key})) function.Raise();
}

}  // namespace TarvelonRunner
