#pragma once

// The effects that hurt whoever touches an obstacle. A mission's deactivator is nobody, and they let it be.

#include <string>

#include "engine/core/event.h"
#include "runner/body/body_parts.h"
#include "world/obstacles/obstacle_custom_event.h"

namespace TarvelonRunner {

class CharacterMovementState;
class Chunk;

/// Stops the runner with a blow that takes strength from the part that was hit.
class HitEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

  /// With the obstacle's name, when the blow took off a deadly part.
  engine::Event<const std::string&> killCharacterListeners;
  /// (obstacle's name, whether the part came off, body part, damage)
  engine::Event<const std::string&, bool, int, int> hitListeners;

 private:
  void Collided(const ObstacleContact& contact) override;

  int hitDamage = 0;
};

/// Kills outright.
class KillEvent : public ObstacleCustomEvent {
 public:
  /// With the obstacle's name; also when the character was dead already.
  engine::Event<const std::string&> ObstacleKillCharacter;

 private:
  void Collided(const ObstacleContact& contact) override;
};

/// Tears off an arm.
class LoseArmEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Collided(const ObstacleContact& contact) override;
  std::optional<int> PickArm(int touchingPart) const;

  /// Any part's touch costs an arm, not only that arm's own.
  bool anyDetector = false;
  bool leftArm = false;
  bool rightArm = false;
};

/// Sets the touching part burning.
class BurnEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Event<> CharacterBurned;

 private:
  void Collided(const ObstacleContact& contact) override;

  BurnTypes burnType = BurnTypes::FIRE;
};

/// Lets the body sink straight down, through the floor and behind the ground. It goes after the effect that kills.
class PitEvent : public ObstacleCustomEvent {
 private:
  void Disable() override;
  void Collided(const ObstacleContact& contact) override;
  void MovementStateChanged(CharacterMovementState* previous, CharacterMovementState* next);
  void StopListening();

  bool maskCreated = false;
  engine::Ref<PlayerCharacterController> runner;
  engine::Ref<Chunk> chunk;
};

}  // namespace TarvelonRunner
