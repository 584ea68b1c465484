/*
 * Checks that a setter component imposes its sorting layer, order and render queue on the sprite
 * renderer of the same object while enabled, and restores the earlier three when disabled.
 */
#include "foundation/objects/set_renderer.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using SetRendererTest = GameTest;

TEST_F(SetRendererTest, HoldsItsPlaceEachFrameAndDisableGivesBackTheRenderersOwn) {
  Boot();
  engine::SceneObject& layer = engine::SceneObject::Create("layer");
  auto& renderer = layer.AddComponent<engine::SpriteRenderer>();
  renderer.sortingLayer = {4};
  renderer.sortingOrder = 7;
  renderer.renderQueue = 2000;
  SetRenderer& setter = layer.AddComponent<SetRenderer>();
  setter.sortingLayerID = {1};
  setter.sortingOrder = -1;
  setter.renderQueues = {3100};

  setter.Enable();
  // The values are looked at after a frame has passed.
  driver.Frame();
  EXPECT_EQ(renderer.sortingLayer.number, 1);
  EXPECT_EQ(renderer.sortingOrder, -1);
  EXPECT_EQ(renderer.renderQueue, 3100);
  setter.Disable();
  // No frame runs after Disable, so the old values must be back by the time it returns.
  EXPECT_EQ(renderer.sortingLayer.number, 4);
  EXPECT_EQ(renderer.sortingOrder, 7);
  EXPECT_EQ(renderer.renderQueue, 2000);
}

}  // namespace
}  // namespace TarvelonRunner::test
