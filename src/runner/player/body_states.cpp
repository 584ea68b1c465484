/*
 * Each constructor fills in a gait: animation names for running, jumping and falling, and a
 * pointer to the MovementInfo getter for that body. The shared Enter hands all of it to the
 * runner, so a new body state needs only its own constructor.
 */
#include "runner/player/body_states.h"

#include "foundation/settings/game.h"
#include "foundation/settings/movement_info.h"
#include "foundation/tarvelon.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {

void PlayerCharacterBodyState::Enter(PlayerCharacterController& runner) {
  runner.SetRunAnimationName(gait.run);
  runner.SetJumpAnimationName(gait.jump);
  runner.SetFallAnimationName(gait.fall);
  // The getter is called on entry, not at construction, so the states can be built before the game
  // settings exist.
  runner.SetBodyStateMovementInfo((Tarvelon::Game()->MovementInfo().*gait.movement)());
}

NormalState::NormalState()
    : PlayerCharacterBodyState({"running-normal", "jumping-normal", "falling-normal", &MovementInfo::NormalStateInfo}) {
}

LeftLegState::LeftLegState()
    : PlayerCharacterBodyState({"running-l-leg", "jumping-l-leg", "falling-l-leg", &MovementInfo::OneLegStateInfo}) {}

// The one-leg states differ only in their animations; both take their movement from
// OneLegStateInfo.
RightLegState::RightLegState()
    : PlayerCharacterBodyState({"running-r-leg", "jumping-r-leg", "falling-r-leg", &MovementInfo::OneLegStateInfo}) {}

NoLegsState::NoLegsState()
    : PlayerCharacterBodyState(
          {"running-no-legs", "jumping-no-legs", "falling-no-legs", &MovementInfo::NoLegsStateInfo}) {}

CreepingState::CreepingState()
    : PlayerCharacterBodyState({"running-creeping", "jumping-creeping", {}, &MovementInfo::CreepingStateInfo}) {}

CreepingNoArmsState::CreepingNoArmsState()
    : PlayerCharacterBodyState(
          {"running-creeping-no-arms", "jumping-creeping-no-arms", {}, &MovementInfo::CreepingNoArmsStateInfo}) {}

}  // namespace TarvelonRunner
