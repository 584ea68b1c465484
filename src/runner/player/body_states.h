#pragma once

#include <string_view>

#include "foundation/state_machine.h"

namespace TarvelonRunner {

class BodyStateMovementInfo;
class MovementInfo;
class PlayerCharacterController;

/// What is left of the runner. Entering a state gives the runner that body's gait and its movement multipliers.
class PlayerCharacterBodyState : public StateAdapter<PlayerCharacterController> {
 public:
  void Enter(PlayerCharacterController& runner) override;

 protected:
  struct Gait {
    std::string_view run;
    std::string_view jump;
    /// Empty to keep whatever is playing.
    std::string_view fall;
    const BodyStateMovementInfo& (MovementInfo::*movement)() const;
  };

  explicit PlayerCharacterBodyState(Gait gait) : gait(gait) {}

 private:
  Gait gait;
};

struct NormalState : PlayerCharacterBodyState {
  NormalState();
};

/// Only the left leg is left.
struct LeftLegState : PlayerCharacterBodyState {
  LeftLegState();
};

/// Only the right leg is left.
struct RightLegState : PlayerCharacterBodyState {
  RightLegState();
};

struct NoLegsState : PlayerCharacterBodyState {
  NoLegsState();
};

/// The lower torso is lost, and the arms pull the rest along.
struct CreepingState : PlayerCharacterBodyState {
  CreepingState();
};

struct CreepingNoArmsState : PlayerCharacterBodyState {
  CreepingNoArmsState();
};

}  // namespace TarvelonRunner
