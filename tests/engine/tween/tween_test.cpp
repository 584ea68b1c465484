/*
 * Moves, scales and rotates one box over simulated time and checks its values on the way, at the
 * end, and after a kill, a pause or a rewind. The fixture supplies the box and a callback that
 * counts completions. The easing curves are checked apart from it, as plain functions.
 */
#include "engine/core/clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

class TweenTest : public EngineTest {
 protected:
  Transform& box = SceneObject::Create("box").GetTransform();
  int completions = 0;
  std::function<void()> count = [this] { ++completions; };
};

TEST(Ease, CurvesHaveTheirStandardValues) {
  // At 1 the bare OutExpo formula, 1 - 2^-10, gives about 0.999, which the tolerance would refuse:
  // the curve has to end at 1.
  const std::tuple<Ease, float, float> CASES[] = {
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 1, 1},
      {Ease::InBack, 0.5f, -0.0877f},      {Ease::OutBack, 0.5f, 1.0877f},
      {Ease::InOutBack, 0.25f, -0.09968f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const auto& [ease, t, expected] : CASES) EXPECT_NEAR(Eased(ease, t), expected, 1e-4) << static_cast<int>(ease);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
  TweenLocalX(box, 3, 1).SetDelay(0.5f).OnComplete(count);
  Wait(0.2);
  box.SetLocalPosition({1, 7});
  Wait(0.8);
  // Half of the tween's second has passed since the delay. Its start was read as 1, not 0, and the
  // default easing gives 0.75 at half time: 1 + 2 * 0.75 = 2.5.
  EXPECT_NEAR(box.LocalPosition().x, 2.5, 1e-4);
  Wait(0.5);
  EXPECT_EQ(box.LocalPosition(), Vec3(3, 7, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(IsTweening(box));
}

TEST_F(TweenTest, NeverCompletesOnceKilledOrOutlivingItsTarget) {
  TweenScale(box, 2, 0.1f).OnComplete(count);
  KillTweens(box);
  SceneObject& doomed = SceneObject::Create("doomed");
  Tween orphan = TweenScale(doomed.GetTransform(), 2, 0.1f).OnComplete(count);
  // The sequence belongs to the living box; the tween inside must stay silent because its own
  // target is gone.
  Tween::Sequence(box).Append(TweenLocalX(doomed.GetTransform(), 1, 0.1f).OnComplete(count));
  doomed.Destroy();
  Wait(0.2);
  orphan.Complete();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(box.LocalScale(), (Vec2{1, 1}));
}

TEST_F(TweenTest, OnlyUnscaledTweensRunInAPause) {
  Time().SetTimeScale(0);
  TweenLocalX(box, 1, 0.1f);
  // Applies to tweens created from here on: the one on x, made before, stays frozen.
  Use<Tweens>().unscaledByDefault = true;
  TweenLocalY(box, 1, 0.1f);
  Wait(0.1);
  EXPECT_EQ(box.LocalPosition(), Vec3(0, 1, 0));
}

TEST_F(TweenTest, SequencesAppendJoinRewindAndPlayAgainById) {
  Tween sequence = Tween::Sequence(box)
                       .SetDelay(0.2f)
                       .Append(TweenLocalX(box, 2, 0.2f))
                       .Append(TweenLocalX(box, 0.5f, 0.4f).SetEase(Ease::Linear))
                       .Join(TweenLocalY(box, 1, 0.2f))
                       .AppendCallback(count)
                       .SetId("open")
                       .KeepAlive();
  for (int round = 1; round <= 2; ++round) {
    Wait(0.6);
    // After the 0.2 s delay and 0.2 s to reach x 2, the linear part has run 0.2 of its 0.4 s from
    // 2 to 0.5. The joined y began with it and is done.
    EXPECT_NEAR(box.LocalPosition().x, 1.25, 1e-4);
    EXPECT_EQ(box.LocalPosition().y, 1);
    sequence.Complete();
    EXPECT_EQ(box.LocalPosition().x, 0.5);
    EXPECT_EQ(completions, round);
    sequence.Rewind();
    Wait(0.5);
    EXPECT_EQ(box.LocalPosition(), Vec3());
    PlayTweens("open");
  }
}

TEST_F(TweenTest, ShakesPunchesAndYoyosReturnToRest) {
  box.SetLocalPosition({5, 5});
  // Here 1 is the duration and 2 the reach, the reverse of the order in the punch below.
  ShakePosition(box, 1, 2);
  PunchRotation(box, 20, 0.3f);
  // Four passes end where they began; an odd number would leave the scale at 2.
  TweenScale(box, 2, 0.1f).SetLoops(4, true);
  Wait(0.1);
  EXPECT_NEAR((box.LocalPosition().XY() - Vec2{5, 5}).Length(), 2, 1e-3);
  EXPECT_NEAR(box.LocalRotation(), 20, 1e-3);
  Wait(0.9);
  EXPECT_EQ(box.LocalPosition(), Vec3(5, 5, 0));
  EXPECT_EQ(box.LocalRotation(), 0);
  EXPECT_EQ(box.LocalScale(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace engine::test
