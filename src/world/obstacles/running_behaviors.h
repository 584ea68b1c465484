#pragma once

#include "engine/scene/component.h"
#include "runner/player/floor_probe.h"

namespace engine {
class CircleCollider;
}

namespace TarvelonRunner {

/// Base of the obstacles that move along the ground on a round foot. They leave the harm to their effects.
class RunningBehavior : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// In every physics step.
  virtual void Move() = 0;
  engine::Vec2 FootCenter() const;

  engine::Ref<engine::CircleCollider> footCollider;
  engine::Ref<engine::Body> body;
  engine::Layer floorLayer;
  FloorProbe floor;
};

/// Runs as the runner does, at a speed of its own, and through whatever it bumps into.
class RunningDynamicBehavior : public RunningBehavior {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Move() override;

  /// Units a second; positive is to the right.
  float speed = 0;
};

/// Charges to the left, at the runner.
class RunningKnightBehavior : public RunningBehavior {
 private:
  void Move() override;
};

}  // namespace TarvelonRunner
