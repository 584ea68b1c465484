#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace TarvelonRunner {

class CharacterController;
class ObstacleController;
class PlayerCharacterController;

/// Who touched an obstacle, with what, and where.
struct ObstacleContact {
  /// Null for anyone but the player's runner.
  PlayerCharacterController* Runner() const;

  /// Null for a mission's deactivator.
  CharacterController* character = nullptr;
  int bodyPartIndex = 0;
  /// The chunk that the obstacle stands in, if any.
  engine::SceneObject* chunkGO = nullptr;
  engine::Vec3 position;
};

/// Base of an obstacle's effects. Each answers to one collider, and acts on the contacts that pass this gate.
class ObstacleCustomEvent : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { Disable(); }

  /// The full gate, for the obstacle's controller.
  void CollidedInternal(const ObstacleContact& contact, bool immune);
  /// The short gate, for collectibles that carry effects without being obstacles. Only the runner passes.
  void CollidedInternal(CharacterController* character);

  engine::Collider* Collider() const { return collider.Get(); }

 protected:
  /// When the effect is enabled, and when the gate re-arms it.
  virtual void Enable() {}
  virtual void Disable() {}
  virtual void Collided(const ObstacleContact& contact) = 0;
  virtual void Collided(CharacterController& /*character*/) {}

  engine::Ref<ObstacleController> controller;

 private:
  bool Admits(const ObstacleContact& contact, bool immune) const;
  /// Runs the timers and counts a use. False when the effect is spent.
  bool TakeUse();
  void Arm();

  /// Contacts served for each placement; 0 is all.
  int uses = 0;
  /// A contact after a gap of this many seconds spends the effect instead of being served; 0 is never.
  float timeToDeactivate = 0;
  /// A contact after a gap of this many seconds re-arms it first. Works only with `timeToDeactivate`.
  float timeToReactivate = 0;
  bool collideWithArms = false;
  bool collideWithDeactivators = true;
  bool collideWithCorpses = true;
  bool collideIfImmune = false;
  engine::Ref<engine::Collider> collider;

  /// When the present gap began.
  std::optional<double> firstCollisionTime;
  int usesCount = 0;
  bool used = false;
};

}  // namespace TarvelonRunner
