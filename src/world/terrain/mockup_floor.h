#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class PathTerrain;
}  // namespace engine

namespace TarvelonRunner {

/// Shapes the EdgeCollider beside it into a floor without pits or walls along a chunk's ground. The camera frames
/// that floor, and a shielded runner walks on it.
class MockupFloor : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  /// One line through the points of the paths, without the foot of any cliff.
  static std::vector<engine::Vec2> Bridge(std::span<const std::vector<engine::Vec2>> paths);

 private:
  engine::Ref<engine::PathTerrain> ground;
};

}  // namespace TarvelonRunner
