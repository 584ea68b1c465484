#pragma once

// The effects that change the run without hurting anyone.

#include <vector>

#include "world/obstacles/obstacle_custom_event.h"

namespace TarvelonRunner {

class SlowTimeScaleArea;

/// Gives the runner the shield.
class ShieldEvent : public ObstacleCustomEvent {
 private:
  void Collided(const ObstacleContact& contact) override;
};

/// Launches the runner, and ends the slow motion that led up to it.
class GeyserEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Enable() override;
  void Disable() override;
  void Collided(const ObstacleContact& contact) override;

  engine::Ref<SlowTimeScaleArea> slowMoArea;
};

/// Ends an area's slow motion until the obstacle is placed again.
class SlowTimeEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Enable() override;
  void Disable() override { Enable(); }
  void Collided(const ObstacleContact& contact) override;

  engine::Ref<SlowTimeScaleArea> slowTimeArea;
};

/// Gives the player `amount` coins, give or take a tenth.
class CoinsEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Collided(const ObstacleContact& contact) override;

  int amount = 0;
};

/// Makes solid colliders give way: to the runner's foot at once, to everything else after `delay` seconds.
class TurnTriggerEvent : public ObstacleCustomEvent {
 public:
  void Describe(engine::Fields& fields) override;

 private:
  void Enable() override { SetTriggers(false); }
  void Disable() override;
  void Collided(const ObstacleContact& contact) override;
  engine::Routine TurnTriggers();
  void SetTriggers(bool triggers);
  void SetIgnored(bool ignored);

  float delay = 0;
  std::vector<engine::Ref<engine::Collider>> collidersToTurnTriggers;

  engine::Ref<engine::Collider> ignoredCollider;
};

}  // namespace TarvelonRunner
