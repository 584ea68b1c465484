#pragma once

#include "engine/core/hash.h"
#include "foundation/pools/pools_manager.h"
#include "runner/track_test.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner::test {

/// The bare track, with the game's own obstacles on it.
class ObstacleTest : public TrackTest {
 protected:
  /// Takes one from its pool, as a chunk would, and puts it that far ahead of the runner.
  engine::SceneObject& Place(std::string_view name, float ahead, float height = 0) {
    engine::SceneObject& obstacle = *Tarvelon::Pools()->GetInstance(engine::Hash(name));
    obstacle.GetTransform().SetPosition(engine::Vec2{Position().x + ahead, height});
    obstacle.Require<ObstacleController>().Setup("desert");
    return obstacle;
  }
  /// A new runner on an empty track, so that an obstacle may be placed for the second time.
  void StartAfresh(std::string_view floor = LEVEL) {
    if (runner) Tarvelon::Pools()->FreeAll();
    StartRun(floor);
  }
  int PartsLeft() const { return static_cast<int>(std::ranges::count(runner->BodyPartsActive(), true)); }
};

}  // namespace TarvelonRunner::test
