#pragma once

#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace TarvelonRunner {

/// Scrolls the repeating sprite beside it as a target moves along x.
class ScrollMaterial : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  engine::Ref<engine::Transform> target;
  /// Tiles for each world unit.
  float multiplier = 0;

  engine::Ref<engine::SpriteRenderer> renderer;
};

/// Shifts the fill of the ground beside it by its place in the world. Chunks need none: a PathTerrain's textures line
/// up by themselves.
class TerrainFillOffset : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace TarvelonRunner
