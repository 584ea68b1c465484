// How the runner gets along, and what it runs into.

#include "engine/core/clock.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/session.h"
#include "foundation/settings/character.h"
#include "foundation/tarvelon.h"
#include "runner/effects/character_sound_controller.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/wall_sensor.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/terrain/chunk.h"

namespace TarvelonRunner {
namespace {

using engine::Vec2;

/// Running aims a little into the ground, which keeps the foot on it over a crest.
constexpr float GROUND_HUG = -5;  // degrees
// The share of the gap to the target speed that each call of Move() closes. From 0 towards 10 the
// speed goes 2, 3.6, 4.88.
constexpr float SPEED_CATCH_UP = 0.2f;
/// A jump keeps only this much of the speed gained in the run, so gaps that fit at the start still fit later.
constexpr float JUMP_SPEED_GAIN = 0.35f;

constexpr float LAUNCH_SPEED_FACTOR = 1.2f;
constexpr float LAUNCH_ANGLE = 40;
constexpr float FLIGHT_GRAVITY_SCALE = 0.25f;

// How far the rays of CheckIsUnderFloorMockupLayer() reach down and to each side.
constexpr float BURIED_DEPTH_REACH = 100;
constexpr float BURIED_SIDE_REACH = 20;

}  // namespace

Vec2 PlayerCharacterController::FootCenter() const {
  return body->Position() + footCollider->Offset();
}

bool PlayerCharacterController::IsFalling() const {
  return body->Velocity().y < 0 && !IsOnFloor();
}

void PlayerCharacterController::RampSpeed() {
  runTime += engine::Time().DeltaTime();
  // Without the clamp the sine would sink again once the ramp is over, and the runner would slow
  // down.
  const float progress = engine::Clamp01(runTime / maxSpeedInSeconds);
  // Rises fast at first and levels off at the top. From 10 to 20, half the time gives sin 45°,
  // about 0.71, and so a speed of about 17.1.
  speed = engine::Lerp(initialSpeed, maxSpeed, std::sin(progress * engine::PI / 2));
}

void PlayerCharacterController::TestForWall() {
  const std::optional<engine::Hit> wall = FindDeadlyWall(FootCenter(), floorSolidObjectMask);
  if (!wall) return;
  // Set before Kill(), so that neither a later frame's wall test nor this frame's floor probe acts
  // on the same hit.
  hittingWall = true;

  const engine::SceneObject& killer = wall->collider->Object();
  const bool isObstacle = killer.GetLayer() == solidObstacleLayer;
  const Chunk* chunk = killer.GetComponentInParents<Chunk>();
  Session& session = *Tarvelon::Session();
  // Emptied when the floor itself was the wall, so that no obstacle from an earlier death is left
  // standing.
  session.killerObstacle = isObstacle ? killer.name : "";
  // A threat's obstacle lies in no chunk.
  session.killerChunkName = chunk ? chunk->Object().name : "";

  soundController->PlayHurt();
  soundController->PlayWallSplat();
  AddTrauma(1);
  PlayHit({wall->point, 0});
  PlayBlood({wall->point, 0}, false);
  // Comes after the session is filled in, so that whatever the death sets off can read what killed
  // the runner.
  Kill();
}

void PlayerCharacterController::ProbeFloor() {
  // Under the shield only the mock-up floor counts, and no obstacle is reported as walked on.
  if (isImmune) return floor.Scan(FootCenter(), footCollider->Radius(), floorMockupMask);
  for (const engine::Hit& hit : floor.Touch(FootCenter(), footCollider->Radius(), floorSolidObjectMask)) {
    const engine::SceneObject& ground = hit.collider->Object();
    // Touch() has run by now, so a fatal hit holds back only the events.
    if (hittingWall || ground.GetLayer() != solidObstacleLayer) continue;
    if (auto* obstacle = ground.GetComponent<ObstacleController>()) obstacleWalkingListeners.Raise(*obstacle);
  }
}

bool PlayerCharacterController::Move() {
  if (!IsOnFloor()) return false;
  const Vec2 normal = floor.GroundNormal();
  const float target = speed * character->SpeedMultiplier() * bodyStateMovementInfo.SpeedMultiplier() *
                       (isImmune ? immuneMultiplier : 1);
  // Eased even while the runner waits for a step, so the next push starts from an up-to-date
  // speed.
  actualSpeed = engine::Lerp(actualSpeed, target, SPEED_CATCH_UP);
  if (bodyStateMovementInfo.ContinuousStep() || std::exchange(step, false)) {
    // The normal turned a quarter clockwise points along the ground. On the flat, (0, 1) becomes
    // (1, 0), and the hug turns it to about (0.996, -0.087), so a speed of 10 gives (9.96, -0.87).
    body->SetVelocity(Vec2{normal.y, -normal.x}.Rotated(GROUND_HUG) * actualSpeed);
  }
  return true;
}

Vec2 PlayerCharacterController::JumpVelocity() const {
  // Started at 10 and now at 20, the runner jumps with 13.5 forwards. The character's and the
  // shield's multipliers do not enter, so they do not lengthen a jump.
  return {engine::Lerp(initialSpeed, speed, JUMP_SPEED_GAIN), jumpForce * bodyStateMovementInfo.JumpForceMultiplier()};
}

bool PlayerCharacterController::Jump() {
  if (!IsCloseFloor()) return false;
  body->SetVelocity(JumpVelocity());
  return true;
}

void PlayerCharacterController::LongJump() {
  // In slow motion there are as many more steps as each is shorter.
  const float push = JumpVelocity().y * longJumpForceRatio * engine::Time().TimeScale();
  // Adds to the velocity, so repeated calls build up height while the forward speed stays.
  body->SetVelocity(body->Velocity() + Vec2{0, push});
}

bool PlayerCharacterController::Impulse() {
  // Replaces the velocity whatever it was, so every launch is alike. With a maxSpeed of 10 it is
  // 12 at 40 degrees, about (9.2, 7.7).
  body->SetVelocity(Vec2{LAUNCH_SPEED_FACTOR * maxSpeed, 0}.Rotated(LAUNCH_ANGLE));
  return true;
}

bool PlayerCharacterController::Stop() {
  // Without this the next Move() would ease from the old speed instead of from a standstill.
  actualSpeed = 0;
  body->SetVelocity({});
  return true;
}

void PlayerCharacterController::SetNormalGravityScale() {
  body->gravityScale = 1;
}

void PlayerCharacterController::SetImpulseGravityScale() {
  body->gravityScale = FLIGHT_GRAVITY_SCALE;
}

void PlayerCharacterController::SetFallGravityScale() {
  body->gravityScale = fallGravityScale;
}

bool PlayerCharacterController::CheckIsUnderFloorMockupLayer() const {
  auto& physics = engine::Use<engine::Physics>();
  const Vec2 head = headTransform->Position().XY();
  // Mock-up floor below the head means that it is still above the track. Failing that, solid
  // ground must also be near on both sides, which tells a buried head from one over open space.
  return !physics.Raycast(head, {0, -1}, BURIED_DEPTH_REACH, floorMockupMask) &&
         physics.Raycast(head, {-1, 0}, BURIED_SIDE_REACH, floorSolidObjectMask) &&
         physics.Raycast(head, {1, 0}, BURIED_SIDE_REACH, floorSolidObjectMask);
}

}  // namespace TarvelonRunner
