#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "foundation/sound/sound.h"

namespace engine {
class Body;
class CircleCollider;
class SkeletonRenderer;
}  // namespace engine

namespace TarvelonRunner {

class CharacterMission;
class PlayerCharacterController;

/// Pushes a mission's figure along the ground at a steady speed.
class RunningObjectTranslationController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void Setup(float x, float y, float groundSpeed);
  /// Does nothing in the air.
  void Move();

  bool OnFloor() const { return onFloor; }
  /// Smoothed; zero in the air.
  engine::Vec2 GroundNormal() const { return groundNormal; }

 private:
  engine::Ref<engine::Body> footBody;
  engine::Ref<engine::CircleCollider> footCollider;

  engine::LayerMask floorMask = 0;
  float speed = 0;
  engine::Vec2 groundNormal;
  bool onFloor = false;
};

/// The look of such a figure, which the mission chooses, and what happens when the runner bumps into it.
class RunningObjectController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Counts once, however many body parts touch it.
  void Collide(PlayerCharacterController& characterController);

  engine::Event<> collisionListeners;

 private:
  void LeanWithSlope();

  bool rotate = false;
  SoundClips clips;

  engine::Ref<RunningObjectTranslationController> translationController;
  engine::Ref<engine::SkeletonRenderer> skeleton;
  const CharacterMission* mission = nullptr;
  bool collided = false;
};

/// Makes the shepherd's sheep gallop a little slower than the runner runs.
class DunmereQuestController : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace TarvelonRunner
