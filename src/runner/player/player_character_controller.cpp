/*
 * Ties the runner to its scene objects and turns its building, start, injuries and death into
 * changes of two state machines, one for the body and one for the movement. Scene references come
 * first, then the components found through them, then the listeners, which are added on enabling
 * and removed on disabling. Frames gather speed and contacts, and physics steps let the states use
 * them. A build is framed by two hooks: the first clears what the last run or death left behind,
 * the second attaches sound, camera, shadow and blood to the new skeleton and ragdoll. Death hands
 * camera and shadow over to the head until the next build.
 */
#include "runner/player/player_character_controller.h"

#include <fmt/core.h>

#include <utility>

#include "engine/assets/assets.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/objects/follow_object.h"
#include "foundation/profile/session.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "runner/body/ragdoll.h"
#include "runner/camera/camera_controller.h"
#include "runner/camera/camera_setter.h"
#include "runner/effects/character_particles_controller.h"
#include "runner/effects/character_sound_controller.h"
#include "runner/effects/shadow_controller.h"

namespace TarvelonRunner {
namespace {

/// Brings the dead runner's unseen foot, which the score is measured by, to rest about where its body lies.
constexpr float DEAD_FOOT_DRAG = 2;

// One object for each state type, made at the first call. Its address is its identity, which
// IsIn() compares, so a second instance would never match. Whatever a state stored in itself would
// be shared by all runners.
template <class State>
State* Shared() {
  static State state;
  return &state;
}

}  // namespace

// Filled while static objects are initialised, so a static initialiser in another file could still
// find these null.
PlayerCharacterBodyState* const PlayerCharacterController::NORMAL_STATE = Shared<NormalState>();
PlayerCharacterBodyState* const PlayerCharacterController::LEFT_LEG_STATE = Shared<LeftLegState>();
PlayerCharacterBodyState* const PlayerCharacterController::RIGHT_LEG_STATE = Shared<RightLegState>();
PlayerCharacterBodyState* const PlayerCharacterController::NO_LEGS_STATE = Shared<NoLegsState>();
PlayerCharacterBodyState* const PlayerCharacterController::CREEPING_STATE = Shared<CreepingState>();
PlayerCharacterBodyState* const PlayerCharacterController::CREEPING_NO_ARMS_STATE = Shared<CreepingNoArmsState>();
CharacterMovementState* const PlayerCharacterController::IDLE_STATE = Shared<IdleState>();
CharacterMovementState* const PlayerCharacterController::LAUGHING_STATE = Shared<LaughingState>();
CharacterMovementState* const PlayerCharacterController::ON_GROUND_STATE = Shared<OnGroundState>();
CharacterMovementState* const PlayerCharacterController::JUMP_STATE = Shared<JumpState>();
CharacterMovementState* const PlayerCharacterController::FALL_STATE = Shared<FallState>();
CharacterMovementState* const PlayerCharacterController::IMPULSE_STATE = Shared<ImpulseState>();
CharacterMovementState* const PlayerCharacterController::DEAD_STATE = Shared<DeadState>();

// The strings are keys apart from the member names: bloodParticles fills m_BloodParticles.
// Renaming a member leaves them alone, but a changed key no longer finds its value.
void PlayerCharacterController::Describe(engine::Fields& fields) {
  fields.Require("shieldRenderer", shieldRenderer);
  fields.Require("shieldYellow", shieldYellow);
  fields.Require("shieldViolet", shieldViolet);
  fields.Require("shieldGlow", shieldGlow);
  fields.Require("secondaryCameraObject", secondaryCameraObject);
  fields.Require("recordCameraObject", recordCameraObject);
  fields.Require("shadowController", shadowController);
  fields.Require("movementEffects", movementEffects);
  fields.Require("hitEffect", hitEffect);
  fields.Require("bloodParticles", m_BloodParticles);
  fields.Require("trail", trail);
  fields.Add("onStartRun", onStartRun);
  fields.Add("onDead", onDead);
  fields.Add("onDeadUpdate", onDeadUpdate);
}

void PlayerCharacterController::OnCreate() {
  CharacterController::OnCreate();
  soundController = &Object().Require<CharacterSoundController>();
  particlesController = &Object().Require<CharacterParticlesController>();
  body = &Object().Require<engine::Body>();
  footCollider = &Object().Require<engine::CircleCollider>();
  // Reads through references that Describe() names, so they must be filled before this runs. The
  // same holds for the trail and the particles below.
  cameraController = &secondaryCameraObject->Require<CameraController>();
  cameraSetter = &secondaryCameraObject->Require<CameraSetter>();
  recordCameraFollow = &recordCameraObject->Require<FollowObject>();
  trailRenderer = trail->GetComponentInChildren<engine::TrailRenderer>();
  // Masks go to ray and contact queries, which may take several layers at once. The single layers
  // below serve for comparing an object's layer and for switching collisions between pairs.
  floorSolidObjectMask = engine::LayersNamed({"Floor", "SolidObstacle"});
  floorMockupMask = engine::LayersNamed({"FloorMockup"});
  characterLayer = engine::LayerNamed("Character");
  freeRagdollLayer = engine::LayerNamed("FreeRagdoll");
  floorLayer = engine::LayerNamed("Floor");
  solidObstacleLayer = engine::LayerNamed("SolidObstacle");
  floorMockupLayer = engine::LayerNamed("FloorMockup");
  // Must be read before the first build, since ChooseBloodColor() writes over startColor. Read
  // later, it would pass one character's blood on to the next.
  defaultBloodColor = m_BloodParticles->startColor;
  // The listener added in OnEnable() only hears of later changes, so the first values are fetched
  // here.
  MovementInfoUpdated();
}

void PlayerCharacterController::OnEnable() {
  bodyStateMachine.changedStateListeners.Add(this, &PlayerCharacterController::BodyStateChanged);
  movementStateMachine.changedStateListeners.Add(this, &PlayerCharacterController::MovementStateChanged);
  Tarvelon::Game()->movementInfoListeners.Add(this, &PlayerCharacterController::MovementInfoUpdated);
  // The states set velocities, so they run with the physics steps and not with the frames.
  Tarvelon::PhysicisManager()->OnFixedUpdate.Add(this, &PlayerCharacterController::StepMachines);
}

void PlayerCharacterController::OnDisable() {
  bodyStateMachine.changedStateListeners.RemoveAll(this);
  movementStateMachine.changedStateListeners.RemoveAll(this);
  // The game, the physics manager and the session may already be gone when the runner is disabled,
  // as on shutdown, so each is checked before use.
  if (auto game = Tarvelon::Game()) game->movementInfoListeners.RemoveAll(this);
  if (auto physics = Tarvelon::PhysicisManager()) physics->OnFixedUpdate.RemoveAll(this);
  // A run that is left in mid-flight must not leave the next one flying.
  if (auto session = Tarvelon::Session()) session->isFlying = false;
}

void PlayerCharacterController::MovementInfoUpdated() {
  const MovementInfo& info = Tarvelon::Game()->MovementInfo();
  initialAnimationTimeScale = info.InitialTimeScale();
  maxAnimationTimeScale = info.MaxTimeScale();
  initialSpeed = info.InitialSpeed();
  maxSpeed = info.MaxSpeed();
  maxSpeedInSeconds = info.MaxSpeedInSeconds();
  jumpForce = info.JumpForce();
  fallGravityScale = info.FallGravityScale();
  longJumpForceRatio = info.LongJumpForceRatio();
  // Worked out once here rather than in every frame, and used by UpdateAnimationSpeed().
  animationTimeScaleMultiplier = (maxAnimationTimeScale - initialAnimationTimeScale) / (maxSpeed - initialSpeed);
}

void PlayerCharacterController::BodyStateChanged(PlayerCharacterBodyState* previous, PlayerCharacterBodyState* next) {
  changeBodyStateListeners.Raise(previous, next);
}

void PlayerCharacterController::MovementStateChanged(CharacterMovementState* previous, CharacterMovementState* next) {
  changeMovementStateListeners.Raise(previous, next);
}

void PlayerCharacterController::OnFrame() {
  // A dead runner's shield clock stands still too, and so do its speed and its floor probe.
  if (IsIdle() || IsDead()) return;
  RampSpeed();
  // Before the wall test, so that a shield which ends in this frame no longer covers the runner in
  // it.
  if (isImmune) UpdateShield();
  // The flag stays set from the fatal hit until the next build, so one wall kills only once. The
  // calls below still run in the frame of the death.
  if (!hittingWall && !isImmune) TestForWall();
  UpdateAnimationSpeed();
  ProbeFloor();
}

void PlayerCharacterController::StepMachines() {
  // The body goes first, so that a multiplier or name it sets in this step already counts for the
  // movement.
  bodyStateMachine.Update();
  movementStateMachine.Update();
}

bool PlayerCharacterController::IsSatanin() const {
  // There is no character before the first build, and the answer is then false.
  return character && character->HandlerHash() == sataninHash;
}

void PlayerCharacterController::StartRun() {
  if (!IsIn(IDLE_STATE)) return;
  // The first physics step may come before the next frame's probe, and must not take the start for a fall.
  ProbeFloor();
  movementStateMachine.SetState(IsSatanin() ? LAUGHING_STATE : ON_GROUND_STATE);
  // Raised at once in both cases, so a runner that laughs first has not yet begun to move when
  // listeners hear of the start.
  onStartRun.Raise();
}

void PlayerCharacterController::ApplyImpulse() {
  if (!IsIdle() && !IsDead() && !Tarvelon::Session()->caveLoaded) movementStateMachine.SetState(IMPULSE_STATE);
}

void PlayerCharacterController::AddTrauma(float trauma) {
  // Traumas add up: 1 on top of a remaining 0.3 asks for 1.3. Any limit is left to the camera
  // controller.
  cameraController->SetTrauma(cameraController->Trauma() + trauma);
}

void PlayerCharacterController::BeforeInitialization() {
  // A pit and a shield switch layers for the whole world, which outlasts the runner that met them.
  engine::Use<engine::Physics>().SetLayersCollide(freeRagdollLayer, floorLayer, true);
  // Called whether or not a shield is up. It restores the collisions with floor and obstacles that
  // a death under the shield leaves switched off.
  EndShield();
  // Has to be asked before the movement machine is set to idle below. Only a revived runner is
  // moved, as its foot and its body may have come to rest apart; a change of character in the menu
  // keeps its place.
  if (IsDead()) {
    GetTransform().SetPosition(cameraSetter->MainPosition());
    body->SetVelocity({});
    // Takes back the drag that AfterKill() set, which would brake the next run.
    body->linearDrag = 0;
  }
  // Left set, it would keep OnFrame() from testing for walls for the whole next run.
  hittingWall = false;
  bodyStateMachine.SetState(NORMAL_STATE);
  movementStateMachine.SetState(IDLE_STATE);
}

void PlayerCharacterController::AfterInitialization() {
  particlesController->Initialize();
  // The skeleton has its animation state only now, and the steps that Move() waits for arrive
  // through this listener.
  skeletonAnimation->State().eventListeners.Add(this, &PlayerCharacterController::HandleAnimationEvent);
  SetIdleAnimation();
  soundController->Subscribe();
  // Not for the first build, nor for a revive, which puts on the same character again.
  const Character* previous = std::exchange(builtCharacter, character);
  if (previous && previous != character) soundController->PlayChange();
  // Belongs to the ragdoll just built, so it is looked up anew at every build, and before the
  // record camera takes it as its target.
  headTransform = &ragdoll->GetBoneTransform("head_lower");
  // Undoes AfterKill(), which had camera and shadow follow the head.
  cameraSetter->followObject = &GetTransform();
  shadowController->followedCollider = footCollider;
  recordCameraFollow->SetTarget(headTransform.Get());
  ChooseBloodColor();
  // Only what the character shown before used, its skeleton and its pictures: all that nothing holds would also take
  // the templates that the pools copy from, which a run would then read again from the packages.
  if (previous && previous != character) {
    engine::Use<engine::Assets>().UnloadUnused(fmt::format("characters/spines/{}/", previous->Handler()));
  }
}

void PlayerCharacterController::LoseBodyPart(int part) {
  // Only the other parts are looked up, so it does not matter whether the lost one is already
  // marked as gone.
  const auto& has = BodyPartsActive();
  if (part == BodyParts::RIGHT_LEG) {
    // The one-legged states are named after the leg that is left. Losing the right leg while the
    // left is there gives LEFT_LEG_STATE; losing the left one after that gives NO_LEGS_STATE.
    bodyStateMachine.SetState(has[BodyParts::LEFT_LEG] ? LEFT_LEG_STATE : NO_LEGS_STATE);
  } else if (part == BodyParts::LEFT_LEG) {
    bodyStateMachine.SetState(has[BodyParts::RIGHT_LEG] ? RIGHT_LEG_STATE : NO_LEGS_STATE);
  } else if (part == BodyParts::LOWER_TORSO) {
    // One arm is enough to creep with.
    const bool hasArm = has[BodyParts::LEFT_ARM] || has[BodyParts::RIGHT_ARM];
    bodyStateMachine.SetState(hasArm ? CREEPING_STATE : CREEPING_NO_ARMS_STATE);
  }
  // Also for parts that leave the body state as it is.
  soundController->PlayLimbFlop();
  onLoseBodyPart.Raise(part);
}

void PlayerCharacterController::AfterKill() {
  // From here on the foot and the visible body part ways, and the head shows where the runner is.
  cameraSetter->followObject = headTransform;
  shadowController->followedCollider = headTransform->Object().GetComponent<engine::Collider>();
  body->linearDrag = DEAD_FOOT_DRAG;
  // It would slide on with the foot, empty.
  shieldRenderer->Object().SetActive(false);
  // Last, so that whoever hears of the change finds camera, shadow and drag already set for the
  // dead runner.
  movementStateMachine.SetState(DEAD_STATE);
}

}  // namespace TarvelonRunner
