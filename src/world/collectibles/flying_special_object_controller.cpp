/*
 * Launches a mission's flying item at full size in the given skin and, on its first catch, tells
 * the listeners at once while the item swells, shrinks to nothing and then stops flying.
 */
#include "world/collectibles/flying_special_object_controller.h"

#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/transform_tweens.h"

namespace TarvelonRunner {

namespace {

constexpr float SWOLLEN_SCALE = 1.6f;
constexpr float SWELL_SECONDS = 0.3f;
constexpr float SHRINK_SECONDS = 0.5f;

}  // namespace

void FlyingSpecialObjectController::Describe(engine::Fields& fields) {
  FlyingCollectible::Describe(fields);
  fields.Require("skeleton", skeleton);
}

void FlyingSpecialObjectController::Setup(float x, float y, float initialSpeed, std::string_view skinName,
                                          PlayerCharacterController& runner) {
  Launch({x, y}, initialSpeed, runner);
  skeleton->GetSkeleton().SetSkin(skinName);
  skeleton->GetSkeleton().SetSlotsToSetupPose();
  // It may have been freed before the last catch had played out.
  engine::KillTweens(skeleton->GetTransform());
  skeleton->GetTransform().SetLocalScale(1);
}

void FlyingSpecialObjectController::Collect() {
  TriggerEffects();
  if (justCollected) return;
  justCollected = true;
  engine::Transform& look = skeleton->GetTransform();
  // Swelling and shrinking take 0.3 + 0.5 = 0.8 seconds; only then does `collected` turn true.
  engine::Tween::Sequence(look)
      .Append(engine::TweenScale(look, SWOLLEN_SCALE, SWELL_SECONDS).SetEase(engine::Ease::InBack))
      .Append(engine::TweenScale(look, 0.0f, SHRINK_SECONDS).SetEase(engine::Ease::OutBack))
      .OnComplete([this] { collected = true; });
  collectionListeners.Raise();
}

void FlyingSpecialObjectController::Fly() {
  // Tests `collected`, not `justCollected`, so the item keeps moving while the tween plays and
  // stands still once it has shrunk away.
  if (!collected) FlyingCollectible::Fly();
}

}  // namespace TarvelonRunner
