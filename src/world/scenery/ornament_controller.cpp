/*
 * Picks a random sprite from the list that matches the environment's name and gives it to the
 * sprite renderer on the same object.
 */
#include "world/scenery/ornament_controller.h"

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace TarvelonRunner {

void OrnamentController::Describe(engine::Fields& fields) {
  fields.Add("forest", forest);
  fields.Add("desert", desert);
  fields.Add("snow", snow);
}

void OrnamentController::Setup(std::string_view environmentName) {
  auto* spriteRenderer = Object().GetComponent<engine::SpriteRenderer>();
  const Sprites* choice = environmentName == "forest"   ? &forest
                          : environmentName == "desert" ? &desert
                          : environmentName == "snow"   ? &snow
                                                        : nullptr;
  // The name must match exactly. An unknown name, an empty list or an object without a sprite
  // renderer leaves everything as it was, and the check for emptiness keeps Pick from drawing out
  // of nothing.
  if (spriteRenderer && choice && !choice->empty()) spriteRenderer->sprite = engine::Random().Pick(*choice);
}

}  // namespace TarvelonRunner
