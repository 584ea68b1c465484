/*
 * Moves the chest through three phases that two flags tell apart: free flight, the glide to its
 * slot after the catch, and following the runner. Collect starts the glide, and the end of the
 * swelling tween starts the following; Fly reads the flags at each physics step to choose the
 * movement. Setup must come after enabling, which resets the flags, and nothing moves before it.
 */
#include "world/collectibles/flying_chest_controller.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/profile/session.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "platform/stored_settings.h"
#include "runner/player/player_character_controller.h"
#include "world/collectibles/flying_managers.h"
#include "world/obstacles/slow_time_scale_area.h"

namespace TarvelonRunner {

namespace {

constexpr float CATCH_TIME_SCALE = 0.02f;
constexpr float CATCH_SLOWING_SECONDS = 0.1f;
constexpr float SWELL_DELAY = 1;
constexpr float SWOLLEN_SCALE = 1.2f;
constexpr float SWELL_SECONDS = 0.2f;
constexpr float FOLLOWING_SCALE = 0.6f;
constexpr float SHRINK_SECONDS = 0.3f;

// The part of the way that one physics step covers.
constexpr float SLOT_EASING = 0.1f;
// Each axis has its own pace: a chest 4 units off sideways moves 1 unit in the next step, but one
// 4 units off in height moves only 0.4.
constexpr engine::Vec2 FOLLOW_EASING{0.25f, 0.1f};
constexpr engine::Vec2 FOLLOW_OFFSET{-0.5f, 2.5f};
constexpr float FOLLOW_BOB_AMPLITUDE = 0.6f;
constexpr float FOLLOW_BOB_FREQUENCY = 8;

}  // namespace

void FlyingChestController::Describe(engine::Fields& fields) {
  FlyingCollectible::Describe(fields);
  fields.Require("collider", collider);
  fields.Require("particles", particles);
  fields.Require("slowTimeScaleArea", slowTimeScaleArea);
  fields.Add("clips", clips);
  fields.Add("planeDistance", planeDistance);
}

void FlyingChestController::OnEnable() {
  FlyingCollectible::OnEnable();
  // Collect switches both colliders off, so a chest from the pool needs them back on.
  collider->SetEnabled(true);
  slowTimeScaleArea->Object().Require<engine::Collider>().SetEnabled(true);
}

void FlyingChestController::OnDisable() {
  FlyingCollectible::OnDisable();
  // A pending swell would otherwise end in StartFollowing on a chest that is already out of play.
  engine::KillTweens(GetTransform());
}

void FlyingChestController::Setup(float x, float y, float initialSpeed, engine::RectTransform& slot) {
  Launch({x, y}, initialSpeed, *Tarvelon::Session()->characterController);
  collectChestPosition = &slot;
  // An earlier catch leaves the chest at the following scale of 0.6.
  GetTransform().SetLocalScale(1);
}

void FlyingChestController::Collect() {
  // The first flag covers repeated touches during the glide, the second those while it follows.
  if (justCollected || collected) return;
  Tarvelon::Session()->isChestCollected = true;
  // Starts again the count from which FlyingChestManager works out the chance of a chest.
  engine::Use<platform::StoredSettings>().SetInt(FlyingChestManager::THREATS_COUNT_KEY, 0);
  collider->SetEnabled(false);
  particles->Play();
  Tarvelon::SoundEmitter()->PlayOneShotRandom(clips, Tarvelon::Audio()->ObstaclesOutputGroup());

  justCollected = true;
  // In flight the course leaves out the bobbing. Taking the position as drawn lets the glide start
  // there without a jump.
  course = GetTransform().Position().XY();
  slowTimeScaleArea->SlowTime(CATCH_TIME_SCALE, CATCH_SLOWING_SECONDS);
  slowTimeScaleArea->Object().Require<engine::Collider>().SetEnabled(false);
  engine::TweenScale(GetTransform(), SWOLLEN_SCALE, SWELL_SECONDS)
      .SetDelay(SWELL_DELAY)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([this] { StartFollowing(); });
}

void FlyingChestController::StartFollowing() {
  engine::TweenScale(GetTransform(), FOLLOWING_SCALE, SHRINK_SECONDS).SetEase(engine::Ease::OutBack);
  // The slowed time lasts through the delay and the swelling, and ends only here.
  slowTimeScaleArea->StopSlowTime();
  collected = true;
  justCollected = false;
}

void FlyingChestController::Fly() {
  if (justCollected) {
    // The slot belongs to the screen, so its place in the world is worked out anew at each step as
    // the camera moves.
    const engine::Vec2 slot = engine::Canvas::WorldToViewport(collectChestPosition->GetTransform().Position().XY());
    course = engine::Lerp(course, engine::Camera::Main()->ViewportToWorld({slot, planeDistance}).XY(), SLOT_EASING);
    GetTransform().SetPosition({course, 0});
  } else if (collected) {
    // The course closes in on a point behind and above the runner, and Bob adds the wave without
    // feeding it back into the course.
    course += (characterController->GetTransform().Position().XY() + FOLLOW_OFFSET - course) * FOLLOW_EASING;
    Bob(FOLLOW_BOB_AMPLITUDE, FOLLOW_BOB_FREQUENCY);
  } else {
    FlyingCollectible::Fly();
  }
}

}  // namespace TarvelonRunner
