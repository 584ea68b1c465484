#pragma once

#include <vector>

#include "engine/core/hash.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/state_machine.h"

namespace TarvelonRunner {

class PlayerCharacterController;

/// What the runner is doing. The states are stepped once in each physics step.
class CharacterMovementState : public StateAdapter<PlayerCharacterController> {};

/// Stands on the spot, in the menus and before a revived run goes on.
class IdleState : public CharacterMovementState {
 public:
  void Enter(PlayerCharacterController& runner) override;
  void Exit(PlayerCharacterController& runner) override;
};

/// Has a good laugh before setting off.
class LaughingState : public CharacterMovementState {
 public:
  void Enter(PlayerCharacterController& runner) override;
};

class OnGroundState : public CharacterMovementState {
 public:
  void Enter(PlayerCharacterController& runner) override;
  void Update(PlayerCharacterController& runner) override;

 private:
  bool playEffect = false;
};

/// On the way up; a held touch keeps pushing for a while.
class JumpState : public CharacterMovementState {
 public:
  void Enter(PlayerCharacterController& runner) override;
  void Update(PlayerCharacterController& runner) override;

 private:
  double enterTime = 0;
  float longJumpCountdown = 0;
};

/// On the way down. However it ends, a long fall hurts the legs, and any fall hurts a single leg.
class FallState : public CharacterMovementState {
 public:
  void Enter(PlayerCharacterController& runner) override;
  void Update(PlayerCharacterController& runner) override;
  void Exit(PlayerCharacterController& runner) override;

 private:
  double enterTime = 0;
};

/// A launched flight, with coins strewn ahead of it.
class ImpulseState : public CharacterMovementState {
 public:
  void Enter(PlayerCharacterController& runner) override;
  void Update(PlayerCharacterController& runner) override;
  void Exit(PlayerCharacterController& runner) override;

 private:
  void PlaceCoin(PlayerCharacterController& runner);
  void FreeCoins();

  double enterTime = 0;
  /// Seconds since the last coin.
  float accum = 0;
  /// A collected coin goes back to its pool by itself, and may be someone else's by the time of the landing.
  std::vector<PoolLoan> coins;
  int coinHash = engine::Hash("Coin");
};

class DeadState : public CharacterMovementState {
 public:
  void Enter(PlayerCharacterController& runner) override;
  void Update(PlayerCharacterController& runner) override;
};

}  // namespace TarvelonRunner
