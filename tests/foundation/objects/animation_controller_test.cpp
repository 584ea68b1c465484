#include "foundation/objects/animation_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using AnimationControllerTest = GameTest;

TEST_F(AnimationControllerTest, AnAnimationWaitsInItsOwnStartAndAStopFinishesIt) {
  Boot();
  // Opens after a delay and closes at once, both by fading.
  engine::SceneObject& panel = *driver.Find("Settings")->Find("SettingsPanel");
  AnimationController& animations = panel.Require<AnimationController>();
  const engine::CanvasGroup& group = panel.Require<engine::CanvasGroup>();
  int finished = 0;
  const auto count = [&] { ++finished; };

  animations.PlayAnimation("open", count);
  EXPECT_TRUE(panel.IsActive());
  driver.Wait(1);
  EXPECT_EQ(group.alpha, 1);
  animations.PlayAnimation("close");
  driver.Wait(0.5);
  EXPECT_EQ(group.alpha, 0);

  animations.PlayAnimation("open", count, true);
  driver.Wait(0.1);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_EQ(finished, 1);

  Play("expect-error \"nope key does not exist\"");
  // The stop before it finishes the fade, which counts as its end, and puts the panel back where the fade began.
  animations.PlayAnimation("nope");
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(group.alpha, 0);
}

}  // namespace
}  // namespace TarvelonRunner::test
