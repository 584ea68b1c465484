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

void TerrainFillOffset::OnCreate() {
  terrain = &Object().Require<engine::PathTerrain>();
}

void TerrainFillOffset::OnEnable() {
  // In tiles, and only what is left of whole ones: far from the origin, a large offset would lose its precision.
  const std::optional<engine::Vec2> tile = terrain->FillTile();
  if (!tile) return;
  const engine::Vec2 origin = GetTransform().Position().XY();
  terrain->fillOffset = {std::fmod(origin.x, tile->x) / tile->x, -std::fmod(origin.y, tile->y) / tile->y};
}

}  // namespace TarvelonRunner
