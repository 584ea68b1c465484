#include "world/scenery/texture_offsets.h"

#include "engine/render/path_terrain.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace TarvelonRunner {

void ScrollMaterial::Describe(engine::Fields& fields) {
  fields.Require("target", target);
  fields.Require("multiplier", multiplier);
}

void ScrollMaterial::OnCreate() {
  renderer = &Object().Require<engine::SpriteRenderer>();
}

void ScrollMaterial::OnLateFrame() {
  renderer->textureOffset = {target->DrawnPosition().x * multiplier, 0};
}

void TerrainFillOffset::OnEnable() {
  auto& terrain = Object().Require<engine::PathTerrain>();
  if (terrain.material) terrain.fillOffset = GetTransform().Position().XY() / terrain.material->fill->pixelsPerUnit;
}

}  // namespace TarvelonRunner
