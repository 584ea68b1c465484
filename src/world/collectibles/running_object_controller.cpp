/*
 * Drives a mission's figure over the ground and handles its collision with the runner. Every frame
 * the translation component gathers the floor normals around its foot and smooths them; on each
 * physics step it uses the latest result to push the body along the slope. The look component
 * leans by the same normal, takes its skin and animations from the mission when enabled, and
 * reacts to one collision until it is enabled again.
 */
#include "world/collectibles/running_object_controller.h"

#include <array>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/character.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "meta/missions/character_mission.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {

namespace {

constexpr engine::Vec2 UP{0, 1};
constexpr size_t MAX_FLOOR_HITS = 5;
constexpr float PROBE_RADIUS_FACTOR = 1.1f;
constexpr float MAX_FLOOR_SLOPE = 70;  // degrees
constexpr float NORMAL_EASING = 0.35f;
/// Degrees. Running a little into the ground keeps it there over the crests.
constexpr float PRESS_ANGLE = -5;

constexpr int CHARACTER_ANIMATION_TRACK = 5;
constexpr float SHEEP_PACE = 0.85f;

// Empty for an empty list, which `OnEnable` takes as a sign to leave the animation or the skin as
// it is.
std::string_view PickName(const CharacterMission::Names& names) {
  return names.empty() ? std::string_view() : engine::Random().Pick(names);
}

}  // namespace

void RunningObjectTranslationController::Describe(engine::Fields& fields) {
  fields.Require("footBody", footBody);
  fields.Require("footCollider", footCollider);
}

void RunningObjectTranslationController::OnEnable() {
  floorMask = engine::LayersNamed({"Floor"});
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &RunningObjectTranslationController::Move);
}

void RunningObjectTranslationController::OnDisable() {
  if (const auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void RunningObjectTranslationController::Setup(float x, float y, float groundSpeed) {
  GetTransform().SetPosition({x, y, 0});
  // It may have been freed while it was falling down a pit.
  footBody->SetVelocity({});
  speed = groundSpeed;
  onFloor = false;
  // Zero stands for no normal yet, so the first contact is taken without easing.
  groundNormal = {};
}

void RunningObjectTranslationController::OnFrame() {
  std::array<engine::Hit, MAX_FLOOR_HITS> hits;
  // A cast of length 0 tests the spot itself; with a collider radius of 0.5 the probe's 0.55
  // reaches just past it to the floor it rests on.
  const int found =
      engine::Use<engine::Physics>().CircleCast(footBody->Position() + footCollider->Offset(),
                                                PROBE_RADIUS_FACTOR * footCollider->Radius(), -UP, 0, floorMask, hits);
  engine::Vec2 sum;
  float kept = 0;
  for (const engine::Hit& hit : std::span(hits).first(found)) {
    // Leaves out walls, which would tip the mean sideways.
    if (engine::AngleBetween(hit.normal, UP) >= MAX_FLOOR_SLOPE) continue;
    sum += hit.normal;
    ++kept;
  }
  onFloor = kept > 0;
  if (!onFloor) {
    groundNormal = {};
  } else if (groundNormal == engine::Vec2()) {
    groundNormal = sum / kept;
  } else {
    // Softens kinks: when the ground turns by 20 degrees, the first frame takes up about 7 of
    // them.
    groundNormal = engine::Lerp(groundNormal, sum / kept, NORMAL_EASING).Normalized();
  }
}

void RunningObjectTranslationController::Move() {
  if (!onFloor) return;
  // The normal turned a quarter clockwise points along the slope to the right: (0, 1) gives (1,
  // 0), which at speed 10 and 5 degrees down becomes about (9.96, -0.87).
  const engine::Vec2 target = engine::Vec2{groundNormal.y, -groundNormal.x}.Rotated(PRESS_ANGLE) * speed;
  // Mass times the missing velocity, so one step brings the body to the target, whether it was too
  // slow or too fast.
  footBody->AddImpulse((target - footBody->Velocity()) * footBody->Mass());
}

void RunningObjectController::Describe(engine::Fields& fields) {
  fields.Add("rotate", rotate);
  fields.Add("clips", clips);
}

void RunningObjectController::OnCreate() {
  translationController = Object().GetComponentInParents<RunningObjectTranslationController>();
  skeleton = &Object().Require<engine::SkeletonRenderer>();
}

void RunningObjectController::OnEnable() {
  collided = false;
  // Taken at each enabling, so a reused figure follows the mission of the current character.
  mission = &Tarvelon::Player()->CurrentCharacter()->Mission();
  if (const auto idle = PickName(mission->RunningObjectIdleAnimationNames()); !idle.empty()) {
    skeleton->State().ClearTracks();
    skeleton->State().SetAnimation(0, idle, true);
  }
  if (const auto skin = PickName(mission->RunningObjectSkinNames()); !skin.empty()) {
    skeleton->GetSkeleton().SetSkin(skin);
  }
  skeleton->GetSkeleton().SetToSetupPose();
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &RunningObjectController::LeanWithSlope);
}

void RunningObjectController::OnDisable() {
  if (const auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
}

void RunningObjectController::LeanWithSlope() {
  if (!rotate || !translationController->OnFloor()) return;
  GetTransform().SetLocalRotation(translationController->GroundNormal().Angle() - UP.Angle());
}

void RunningObjectController::Collide(PlayerCharacterController& characterController) {
  if (collided) return;
  collided = true;
  Tarvelon::SoundEmitter()->PlayOneShotRandom(clips, Tarvelon::Audio()->ObstaclesOutputGroup());
  if (const std::string& active = mission->RunningObjectActiveAnimationName(); !active.empty()) {
    // Undoes a changed pace such as `DunmereQuestController` sets, so that the reaction plays at
    // normal speed.
    skeleton->State().timeScale = 1;
    skeleton->State().SetAnimation(mission->RunningObjectActiveAnimationTrackIndex(), active, false);
  }
  if (const std::string& reaction = mission->CharacterAnimationName(); !reaction.empty()) {
    characterController.SetAnimation(CHARACTER_ANIMATION_TRACK, reaction, false);
  }
  collisionListeners.Raise();
}

void DunmereQuestController::OnEnable() {
  // With a runner at 1.2 the sheep get 0.85 * 1.2 = 1.02; without one the time scale is left
  // alone.
  if (const auto runner = Tarvelon::Session()->characterController) {
    Object().Require<engine::SkeletonRenderer>().State().timeScale = SHEEP_PACE * runner->AnimationTimeScale();
  }
}

}  // namespace TarvelonRunner
