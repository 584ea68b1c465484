#pragma once

#include "engine/scene/component.h"

namespace engine {
class PathTerrain;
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

/// Lines the fill of the ground beside it up with the world, where the ground stands when it is enabled, so that the
/// fills of chunks laid end to end run on without a seam. Its chunk is placed before it is enabled.
class TerrainFillOffset : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::PathTerrain> terrain;
};

}  // namespace TarvelonRunner
