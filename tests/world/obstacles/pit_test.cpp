/*
 * A runner dies in a lava pit set into the floor of a real track, which must leave two traces: a
 * mask on the chunk, and loose limbs that no longer collide with the floor. Initializing the same
 * runner again must undo both by the next frame.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "world/obstacles/obstacle_test.h"
#include "world/terrain/chunk.h"

namespace TarvelonRunner::test {
namespace {

TEST_F(ObstacleTest, APitMasksItsChunkAndOpensTheFloorUntilTheRunnerIsRevived) {
  Play("wait-until tappable:menu_main_playButton == true\nwait 0.5\ntap menu_main_playButton\nwait 1");
  runner = Tarvelon::Session()->characterController;
  auto& physics = engine::Use<engine::Physics>();
  const engine::Layer floor = engine::LayerNamed("Floor"), limbs = engine::LayerNamed("FreeRagdoll");
  // The ray starts 12 ahead and 10 up and reaches 20 down, so it finds a floor up to 10 units
  // above or below the runner.
  const engine::Hit ground = physics.Raycast(Position() + engine::Vec2{12, 10}, {0, -1}, 20, floor.Mask()).value();
  const engine::SceneObject& chunk = ground.collider->Object().GetComponentInParents<Chunk>()->Object();
  Place("lava-pit", 12, ground.point.y).SetParent(&ground.collider->Object());

  Play("wait-until state == DEAD 3");
  EXPECT_EQ(Tarvelon::Session()->killerChunkName, chunk.name);
  ASSERT_TRUE(chunk.Find("Mask"));
  EXPECT_LT(chunk.Find("Mask")->Require<engine::Renderer>().sortingOrder,
            runner->Object().Require<engine::Renderer>().sortingOrder)
      << "it hides only what is drawn later";
  EXPECT_FALSE(physics.LayersCollide(limbs, floor));

  runner->Initialize(runner->GetCharacter());
  runner->Immune(true);
  driver.Frame();
  EXPECT_FALSE(chunk.Find("Mask"));
  EXPECT_TRUE(physics.LayersCollide(limbs, floor));
}

}  // namespace
}  // namespace TarvelonRunner::test
