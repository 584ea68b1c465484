#pragma once

#include "engine/core/math.h"
#include "world/threats/threat.h"

namespace TarvelonRunner {

/// Weakens gravity for a while, so that every jump carries further than the player expects.
class HalfGravityThreat : public Threat {
 public:
  HalfGravityThreat() : Threat("halfgravity", "gt0") {}

  bool Update() override;

 private:
  static constexpr float GRAVITY_SCALE = 0.75f;
  static constexpr float DURATION = 15;  // seconds of game time

  void Setup() override;
  void Activate() override;
  void Deactivate() override;

  engine::Vec2 originalGravity;
  float timeToDeactivate = 0;
};

}  // namespace TarvelonRunner
