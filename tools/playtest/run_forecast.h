#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/layers.h"

namespace engine {
class Collider;
}

namespace TarvelonRunner {
class PlayerCharacterController;
}

namespace playtest {

/// Plays the runner's next seconds through with casts, without touching the game.
class RunForecast {
 public:
  /// Seconds between two moments.
  static constexpr float STEP = 0.02f;
  /// The harm of a death; brushing a hazard costs 1 for each step.
  static constexpr int FATAL = 1000;

  struct Moment {
    engine::Vec2 foot;
    engine::Vec2 velocity;
    bool onGround = true;
    float time = 0;
    int harm = 0;
  };

  /// Takes in the runner and the hazards around it.
  void Observe(TarvelonRunner::PlayerCharacterController& runner);

  const Moment& Now() const { return now; }
  /// One step later, without a touch.
  Moment Run(const Moment& from) const;
  /// The landing, or the end, of a jump with the finger down for so many steps.
  Moment Jump(const Moment& from, int holdSteps) const;

 private:
  struct Hazard {
    engine::Vec2 Travel(float time) const;

    engine::Ref<engine::Collider> collider;
    engine::Rect bounds;
    engine::Vec2 velocity;
    float gravity = 0;
    /// When it lands; at the latest, beyond any forecast.
    float stopTime = 4;
  };

  void ObserveHazards();
  void FollowGround(Moment& moment) const;
  void Fly(Moment& moment) const;
  bool Touches(const Hazard& hazard, const Moment& moment) const;

  Moment now;
  std::vector<Hazard> hazards;
  engine::LayerMask ground = 0;
  float footRadius = 0;
  float groundSpeed = 0;
  engine::Vec2 jumpVelocity;
  float longJumpPush = 0;
  float gravity = 0;
  float fallGravityScale = 1;
};

}  // namespace playtest
