/*
 * Collects the colliders in a circle ahead of and above the foot and returns the first one that is
 * deadly.
 */
#include "runner/player/wall_sensor.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner {
namespace {

// A foot at (10, 2) puts the circle's centre at (10.3, 2.2).
constexpr engine::Vec2 SENSOR_OFFSET{0.3f, 0.2f};
constexpr float SENSOR_RADIUS = 0.8f;

}  // namespace

std::optional<engine::Hit> FindDeadlyWall(engine::Vec2 footCenter, engine::LayerMask layers) {
  std::array<engine::Hit, 4> hits;
  const int count =
      engine::Use<engine::Physics>().CircleCast(footCenter + SENSOR_OFFSET, SENSOR_RADIUS, {0, -1}, 0, layers, hits);
  for (const engine::Hit& hit : std::span(hits).first(count)) {
    // What has been broken is no longer solid.
    if (hit.collider->IsTrigger()) continue;
    const engine::SceneObject& object = hit.collider->Object();
    const auto* obstacle = object.GetComponent<ObstacleController>();
    // Outside the SolidObstacle layer a solid hit is deadly as it is; inside it, only if its
    // ObstacleController says so.
    if (object.GetLayer() != engine::LayerNamed("SolidObstacle") || (obstacle && obstacle->DeadlyIfSolid())) return hit;
  }
  return std::nullopt;
}

}  // namespace TarvelonRunner
