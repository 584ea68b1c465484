#pragma once

#include <optional>

namespace engine {
class Fields;
}

namespace TarvelonRunner {

struct BodyStateMovementInfoData {
  void Describe(engine::Fields& fields);

  bool continuousStep = false;
  float speedMultiplier = 0;
  float jumpForceMultiplier = 0;
};

/// How one body state changes the runner's movement. Without a record it changes nothing.
class BodyStateMovementInfo {
 public:
  BodyStateMovementInfo() = default;
  explicit BodyStateMovementInfo(const std::optional<BodyStateMovementInfoData>& given) {
    if (given) data = *given;
  }

  /// False: the runner advances in pushes, at each "DoStep" of its animation.
  bool ContinuousStep() const { return data.continuousStep; }
  float SpeedMultiplier() const { return data.speedMultiplier; }
  float JumpForceMultiplier() const { return data.jumpForceMultiplier; }

 private:
  BodyStateMovementInfoData data{true, 1, 1};
};

/// The title key "movement". Speeds are world units per second.
struct MovementInfoData {
  void Describe(engine::Fields& fields);

  float acceleration = 0;
  float initialTimeScale = 0;
  float maxTimeScale = 0;
  float initialSpeed = 0;
  float maxSpeed = 0;
  float maxSpeedInSeconds = 0;
  float jumpForce = 0;
  float fallGravityScale = 0;
  float longJumpTimeout = 0;
  float longJumpForceRatio = 0;
  std::optional<BodyStateMovementInfoData> normalStateInfo, oneLegStateInfo, noLegsStateInfo, creepingStateInfo,
      creepingNoArmsStateInfo;
};

/// The runner's movement tuning, read-only.
class MovementInfo {
 public:
  MovementInfo() = default;
  explicit MovementInfo(const MovementInfoData& data)
      : data(data),
        normal(data.normalStateInfo),
        oneLeg(data.oneLegStateInfo),
        noLegs(data.noLegsStateInfo),
        creeping(data.creepingStateInfo),
        creepingNoArms(data.creepingNoArmsStateInfo) {}

  float Acceleration() const { return data.acceleration; }
  /// The speeds of the run animation at the initial and at the top speed.
  float InitialTimeScale() const { return data.initialTimeScale; }
  float MaxTimeScale() const { return data.maxTimeScale; }
  float InitialSpeed() const { return data.initialSpeed; }
  float MaxSpeed() const { return data.maxSpeed; }
  float MaxSpeedInSeconds() const { return data.maxSpeedInSeconds; }
  float JumpForce() const { return data.jumpForce; }
  float FallGravityScale() const { return data.fallGravityScale; }
  float LongJumpTimeout() const { return data.longJumpTimeout; }
  float LongJumpForceRatio() const { return data.longJumpForceRatio; }

  const BodyStateMovementInfo& NormalStateInfo() const { return normal; }
  const BodyStateMovementInfo& OneLegStateInfo() const { return oneLeg; }
  const BodyStateMovementInfo& NoLegsStateInfo() const { return noLegs; }
  const BodyStateMovementInfo& CreepingStateInfo() const { return creeping; }
  const BodyStateMovementInfo& CreepingNoArmsStateInfo() const { return creepingNoArms; }

 private:
  MovementInfoData data;
  BodyStateMovementInfo normal, oneLeg, noLegs, creeping, creepingNoArms;
};

}  // namespace TarvelonRunner
