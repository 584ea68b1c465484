#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/hash.h"
#include "engine/scene/bound_event.h"
#include "foundation/settings/movement_info.h"
#include "runner/body/character_controller.h"
#include "runner/player/body_states.h"
#include "runner/player/floor_probe.h"
#include "runner/player/movement_states.h"

namespace engine {
class CircleCollider;
class ParticleSystem;
struct Sprite;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace TarvelonRunner {

class CameraController;
class CameraSetter;
class CharacterParticlesController;
class CharacterSoundController;
class FollowObject;
class ObstacleController;
class ShadowController;

/// The player's runner. Each frame it ramps its speed, runs the shield's clock and feels for walls and floor; each
/// physics step its two state machines act on what it found.
class PlayerCharacterController : public CharacterController {
 public:
  using BodyMachine = DefaultStateMachine<PlayerCharacterController, PlayerCharacterBodyState>;
  using MovementMachine = DefaultStateMachine<PlayerCharacterController, CharacterMovementState>;

  // Shared by every runner, for the life of the app.
  static PlayerCharacterBodyState* const NORMAL_STATE;
  static PlayerCharacterBodyState* const LEFT_LEG_STATE;
  static PlayerCharacterBodyState* const RIGHT_LEG_STATE;
  static PlayerCharacterBodyState* const NO_LEGS_STATE;
  static PlayerCharacterBodyState* const CREEPING_STATE;
  static PlayerCharacterBodyState* const CREEPING_NO_ARMS_STATE;
  static CharacterMovementState* const IDLE_STATE;
  static CharacterMovementState* const LAUGHING_STATE;
  static CharacterMovementState* const ON_GROUND_STATE;
  static CharacterMovementState* const JUMP_STATE;
  static CharacterMovementState* const FALL_STATE;
  static CharacterMovementState* const IMPULSE_STATE;
  static CharacterMovementState* const DEAD_STATE;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// Only while idle.
  void StartRun();
  /// Starts five seconds of running through everything: at normal speed after a death, faster otherwise.
  void Immune(bool afterDeath);
  /// Launches the runner, unless it is idle or dead or a cave is near.
  void ApplyImpulse();
  void AddTrauma(float trauma);
  bool Stop();
  /// Whether the head lies buried below the track.
  bool CheckIsUnderFloorMockupLayer() const;

  void PlayHit(engine::Vec3 position);
  void PlayBlood(engine::Vec3 position, bool local);
  void PlayHitAnimation();
  void SetAnimation(int track, std::string_view name, bool loop);
  void StopAnimations();
  /// Only while idle.
  void Dance();

  /// The smoothed ground speed, which is kept in the air.
  float ActualSpeed() const { return actualSpeed; }
  bool IsDead() const { return IsIn(DEAD_STATE); }
  bool IsImmune() const { return isImmune; }
  void SetIsImmune(bool value) { isImmune = value; }
  bool IsCloseFloor() const { return floor.IsCloseFloor(); }
  bool IsOnFloor() const { return floor.IsOnFloor(); }
  bool IsFalling() const;
  /// 0 before the character is built.
  float AnimationTimeScale() const;
  engine::Body& Body() const { return *body; }
  CharacterSoundController& Sounds() const { return *soundController; }
  engine::CircleCollider& FootCollider() const { return *footCollider; }
  engine::Vec2 FootCenter() const;
  engine::ParticleSystem& bloodParticles() const { return *m_BloodParticles; }
  engine::BoundEvent& OnDead() { return onDead; }
  /// Raised in every physics step after the death.
  engine::BoundEvent& OnDeadUpdate() { return onDeadUpdate; }
  BodyMachine& BodyStateMachine() { return bodyStateMachine; }
  MovementMachine& MovementStateMachine() { return movementStateMachine; }

  /// (previous, new)
  engine::Event<PlayerCharacterBodyState*, PlayerCharacterBodyState*> changeBodyStateListeners;
  engine::Event<CharacterMovementState*, CharacterMovementState*> changeMovementStateListeners;
  /// With the part's number, after the body state has changed.
  engine::Event<int> onLoseBodyPart;
  /// In every frame, for each solid obstacle underfoot.
  engine::Event<ObstacleController&> obstacleWalkingListeners;
  engine::Event<const std::string&> animationEventsListeners;

  // The rest is for the states.

  /// Each plays its animation at once if the runner is running, jumping or falling. The name must be a constant.
  void SetRunAnimationName(std::string_view name);
  void SetJumpAnimationName(std::string_view name);
  void SetFallAnimationName(std::string_view name);
  void SetBodyStateMovementInfo(const BodyStateMovementInfo& info) { bodyStateMovementInfo = info; }
  void SetRunAnimation();
  void SetJumpAnimation();
  void SetFallAnimation();
  void SetLaughingAnimation(std::function<void()> onComplete);
  void PlayMovementEffect(std::string_view name);
  void TurnOnTrail();
  void TurnOffTrail();

  /// False, and without effect, off the floor.
  bool Move();
  bool Jump();
  void LongJump();
  bool Impulse();
  /// The velocity that a jump would start with now.
  engine::Vec2 JumpVelocity() const;
  void SetNormalGravityScale();
  void SetImpulseGravityScale();
  void SetFallGravityScale();

 private:
  void BeforeInitialization() override;
  void AfterInitialization() override;
  bool CanGetDamage() const override { return !IsIdle(); }
  void LoseBodyPart(int part) override;
  bool CanDie() const override { return !IsIdle() && !IsDead(); }
  void AfterKill() override;

  bool IsIn(const CharacterMovementState* state) const { return movementStateMachine.State() == state; }
  /// Also before the character is first built.
  bool IsIdle() const { return IsIn(IDLE_STATE) || IsIn(nullptr); }
  bool IsSatanin() const;
  void MovementInfoUpdated();
  void BodyStateChanged(PlayerCharacterBodyState* previous, PlayerCharacterBodyState* next);
  void MovementStateChanged(CharacterMovementState* previous, CharacterMovementState* next);
  void StepMachines();
  void HandleAnimationEvent(const std::string& name);
  void RampSpeed();
  void TestForWall();
  void ProbeFloor();
  void UpdateAnimationSpeed();
  void UpdateShield();
  void ShowShield(float opacity);
  void EndShield();
  /// For the whole physics world: the shielded runner passes through the floor and what is solid, and is carried by
  /// the mock-up floor.
  void RunOnMockupFloor(bool mockup);
  void SetIdleAnimation();
  void ChooseBloodColor();

  engine::Ref<engine::SpriteRenderer> shieldRenderer;
  engine::Asset<engine::Sprite> shieldYellow;
  engine::Asset<engine::Sprite> shieldViolet;
  engine::Ref<engine::Transform> shieldGlow;
  engine::Ref<engine::SceneObject> secondaryCameraObject;
  engine::Ref<engine::SceneObject> recordCameraObject;
  engine::Ref<ShadowController> shadowController;
  engine::Ref<engine::SkeletonRenderer> movementEffects;
  engine::Ref<engine::SkeletonRenderer> hitEffect;
  engine::Ref<engine::ParticleSystem> m_BloodParticles;
  engine::Ref<engine::SceneObject> trail;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::BoundEvent onStartRun;
  engine::BoundEvent onDead;
  engine::BoundEvent onDeadUpdate;

  engine::Ref<CharacterSoundController> soundController;
  engine::Ref<CharacterParticlesController> particlesController;
  engine::Ref<engine::Body> body;
  engine::Ref<engine::CircleCollider> footCollider;
  engine::Ref<CameraController> cameraController;
  engine::Ref<CameraSetter> cameraSetter;
  engine::Ref<FollowObject> recordCameraFollow;
  engine::Ref<engine::Transform> headTransform;
  /// The character of the last build, which a change is heard against.
  const Character* builtCharacter = nullptr;
  engine::LayerMask floorSolidObjectMask = 0;
  engine::LayerMask floorMockupMask = 0;
  engine::Layer characterLayer;
  engine::Layer freeRagdollLayer;
  engine::Layer floorLayer;
  engine::Layer solidObstacleLayer;
  engine::Layer floorMockupLayer;
  engine::Color defaultBloodColor;
  int sataninHash = engine::Hash("satanin");

  BodyMachine bodyStateMachine{this};
  MovementMachine movementStateMachine{this};
  // Copied from the title data.
  float initialAnimationTimeScale = 1;
  float maxAnimationTimeScale = 1;
  float initialSpeed = 0;
  float maxSpeed = 0;
  float maxSpeedInSeconds = 0;
  float jumpForce = 0;
  float fallGravityScale = 1;
  float longJumpForceRatio = 0;
  /// Animation speed gained with each unit of running speed.
  float animationTimeScaleMultiplier = 0;
  /// Those of the body state.
  BodyStateMovementInfo bodyStateMovementInfo;
  std::string_view runAnimationName;
  std::string_view jumpAnimationName;
  std::string_view fallAnimationName;

  FloorProbe floor;
  /// Seconds spent neither idle nor dead; a revive carries on with it.
  float runTime = 0;
  /// What the ramp has reached, before any multiplier.
  float speed = 0;
  float actualSpeed = 0;
  /// The animation has put a foot down since the last push.
  bool step = false;
  bool hittingWall = false;
  bool isImmune = false;
  float immuneAccum = 0;
  float immuneMultiplier = 1;
};

}  // namespace TarvelonRunner
