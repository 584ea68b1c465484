#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace TarvelonRunner {

class ObstacleCustomEvent;
class PlayerCharacterController;

/// Something to catch in the air. It drops in ahead of the runner, bobs along over the ground, and slows down after
/// a few seconds so that the runner can catch up.
class FlyingCollectible : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// Called for every body part that touches it.
  virtual void Collect() = 0;

 protected:
  void Launch(engine::Vec2 from, float launchSpeed, PlayerCharacterController& runner);
  /// One physics step of the free flight.
  virtual void Fly();
  /// Moves it to `course`, raised by a wave of that amplitude and angular frequency.
  void Bob(float amplitude, float frequency);
  /// Lets the effects on the object react to the runner.
  void TriggerEffects();

  engine::Ref<PlayerCharacterController> characterController;
  /// Where it is before bobbing.
  engine::Vec2 course;
  bool justCollected = false;
  /// The catch has played out.
  bool collected = false;

 private:
  void Step();

  engine::Layer floorLayer;

  std::vector<engine::Ref<ObstacleCustomEvent>> customEvents;
  float initialSpeed = 0;
  float speed = 0;
  double setupTime = 0;
  /// Counted in whole steps, which the frame clock is not.
  double physicsTime = 0;
};

}  // namespace TarvelonRunner
