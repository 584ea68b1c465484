/*
 * Checks what accompanies the run: step sounds, the shadow, the camera's shaking and its framing
 * of a dead runner. Each test isolates its effect from the run where it can, by setting animations
 * on the skeleton, by letting the shadow follow a probe, or by setting the trauma directly, and
 * then lets the driver pass time before it reads the result.
 */
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "runner/camera/camera_controller.h"
#include "runner/camera/camera_setter.h"
#include "runner/effects/shadow_controller.h"
#include "runner/track_test.h"

namespace TarvelonRunner::test {
namespace {

using engine::Vec2;

class EffectsTest : public TrackTest {
 protected:
  // The count goes on rising through a test, so callers compare two readings.
  int Played(const std::string& address) { return scenario.Read("played:" + address).AsInt(); }
};

TEST_F(EffectsTest, EachStepSoundsAsTheAnimationOfItsOwnTrackWalks) {
  BuildTrack();
  engine::AnimationState& state = runner->Object().Require<engine::SkeletonRenderer>().State();
  const struct {
    int track;
    const char* animation;
    std::vector<std::string> heard, unheard;
  } cases[] = {
      {0, "running-normal", {"sounds/runner/step-1"}, {"sounds/runner/step-bone", "sounds/runner/step-stump"}},
      {0, "running-l-leg", {"sounds/runner/step-bone", "sounds/runner/step-1"}, {"sounds/runner/step-stump"}},
      {0, "running-no-legs", {"sounds/runner/step-stump"}, {"sounds/runner/step-bone", "sounds/runner/step-1"}},
      {0, "running-creeping", {"sounds/runner/creep"}, {"sounds/runner/step-"}},
      // Over an idle body that takes no steps of its own.
      {1, "running-no-legs", {"sounds/runner/step-stump"}, {"sounds/runner/step-bone", "sounds/runner/step-1"}},
  };
  for (const auto& [track, animation, heard, unheard] : cases) {
    SCOPED_TRACE(std::to_string(track) + animation);
    // Without this a track left over from the row before would go on stepping and be heard in this
    // one.
    state.ClearTracks();
    state.SetAnimation(0, "idle", true);
    if (track != 0) driver.Wait(0.5);
    std::map<std::string, int> before;
    // Read after the idle animation has been set and, for track 1, has run for a while, so that
    // the difference belongs to the animation under test.
    for (const auto& sounds : {heard, unheard}) {
      for (const std::string& address : sounds) before[address] = Played(address);
    }
    state.SetAnimation(track, animation, true);
    driver.Wait(3);
    for (const std::string& address : heard) EXPECT_GT(Played(address), before[address]) << address;
    for (const std::string& address : unheard) EXPECT_EQ(Played(address), before[address]) << address;
  }
}

TEST_F(EffectsTest, TheShadowFadesAndGrowsWithTheHeightAndLiesAlongTheSlope) {
  // A slope of 10 degrees up from x = 20.
  BuildTrack("[[[-50, 0], [20, 0], [5000, 875.1]]]",
             R"({"name": "Probe", "components": {"CircleCollider": {"radius": 0.1, "trigger": true}}},)");
  ShadowController& shadow = driver.Find("RunnerShadow")->Require<ShadowController>();
  const engine::SpriteRenderer& picture = shadow.Object().Require<engine::SpriteRenderer>();
  engine::Transform& probe = driver.Find("Probe")->GetTransform();
  // The shadow now follows the probe in place of the runner, so the height can be set freely. The
  // probe is a trigger, so it touches things without pushing them.
  shadow.followedCollider = &probe.Object().Require<engine::CircleCollider>();
  // Expected values run in a straight line from the floor to the reach: alpha from 1 to 0, scale
  // from 1 to 0.45. At 4.5, half of 9, that gives 0.5 and 0.725; at 0.9, a tenth, it gives 0.9 and
  // 0.945.
  const float reach = 9, largest = 0.45f;

  const struct {
    Vec2 at;
    Vec2 under;
    float alpha, scale, turn;
  } cases[] = {
      {{5, 4.5f}, {5, 0}, 0.5f, (1 + largest) / 2, 180},
      {{10, 0.9f}, {10, 0}, 0.9f, 1 + (largest - 1) * 0.1f, 180},
      {{40, 3.5f + 20 * 0.17633f}, {40, 20 * 0.17633f}, 1 - 3.5f / reach, 0, -170},
  };
  for (const auto& [at, under, alpha, scale, turn] : cases) {
    SCOPED_TRACE(testing::PrintToString(at));
    probe.SetPosition({at, 0});
    driver.Wait(0.1);
    const Vec2 place = shadow.GetTransform().Position().XY();
    EXPECT_NEAR(place.x, under.x, 0.7f);
    EXPECT_NEAR(place.y, under.y, 0.15f);
    EXPECT_NEAR(picture.color.a, alpha, 0.03f);
    // The row on the slope has 0 here, meaning that the scale is not checked.
    if (scale > 0) {
      EXPECT_NEAR(shadow.GetTransform().LocalScale().x, scale, 0.02f);
    }
    // The difference is wrapped and not the angle, so that 190 and -170 count as the same turn.
    EXPECT_NEAR(engine::WrapAngle(shadow.GetTransform().Rotation() - turn), 0, 0.5f);
  }
  // Out of the floor's reach it cannot be seen.
  probe.SetPosition({5, reach + 1, 0});
  driver.Wait(0.1);
  EXPECT_EQ(picture.color.a, 0);
}

TEST_F(EffectsTest, TraumaShakesTheCameraByItsSquareAndWearsOffAtItsRate) {
  BuildTrack();
  CameraController& camera = driver.Find("RunCamera")->Require<CameraController>();
  const engine::Transform& view = camera.GetTransform();
  PhysicsManager& physics = *Tarvelon::PhysicisManager();
  // The largest roll while the trauma is held where it is, from the step after it was set.
  const auto rollHeldAt = [&](float trauma) {
    float largest = 0;
    camera.SetTrauma(trauma);
    physics.OnFixedUpdate.Add(&view, std::function<void()>([&] {
      largest = std::max(largest, std::abs(engine::WrapAngle(view.Rotation())));
      camera.SetTrauma(trauma);
    }));
    driver.Wait(3);
    // Must come before the return, since the callback refers to locals of this lambda.
    physics.OnFixedUpdate.RemoveAll(&view);
    return largest;
  };
  const float full = rollHeldAt(1), half = rollHeldAt(0.5f);
  EXPECT_GT(full, 0.5f);
  // At full trauma the roll stays within 4 degrees.
  EXPECT_LE(full, 4 + 1e-3);
  // The noise is alike over long stretches, so the largest rolls stand as the shakes do.
  EXPECT_NEAR(half / full, 0.25f, 0.1f);

  // More than 1 counts as 1, and 1.6 of it goes in a second.
  camera.SetTrauma(5);
  driver.Wait(0.5);
  // Held to 1 at the start, it is 1 - 0.5 * 1.6 = 0.2 by now. The next 0.3 seconds would take 0.48
  // more, so it has to stop at exactly 0.
  EXPECT_NEAR(camera.Trauma(), 0.2f, 0.05f);
  driver.Wait(0.3);
  EXPECT_EQ(camera.Trauma(), 0);
  driver.Wait(0.1);
  // The view has to come back upright exactly, with no remainder of the last shake.
  EXPECT_EQ(view.Rotation(), 0);
}

TEST_F(EffectsTest, ADeadRunnerIsFramedByTheFloorUnderItsHead) {
  BuildTrack();
  const CameraSetter& setter = driver.Find("RunCamera")->Require<CameraSetter>();
  runner->StartRun();
  driver.Wait(1);
  Play("kill");
  driver.Wait(1.5);
  ASSERT_TRUE(runner->IsDead());
  // Read after the death, when the camera follows something other than the runner's own transform.
  const engine::Transform& head = *setter.followObject;
  EXPECT_NE(&head, &runner->GetTransform());
  EXPECT_NEAR(setter.MainPosition().x, head.Position().x, 0.05f);
  // The x comes from the head but the height from the floor at 0, so a head that bounces does not
  // shake the picture.
  EXPECT_NEAR(setter.MainPosition().y, 0, 0.05f);
}

}  // namespace
}  // namespace TarvelonRunner::test
