/*
 * Holds what the runner does on entering, during and on leaving each movement state. Running leads
 * to a jump on a new touch or to a fall when the floor is no longer close; jumps, falls and
 * launched flights lead back to the ground. Timers and countdowns live in the state objects and
 * are set afresh in Enter, while gravity scale, trail and flying flag are put back in Exit, so
 * that any way out of a state restores them.
 */
#include "runner/player/movement_states.h"

#include "engine/core/clock.h"
#include "engine/core/hash.h"
#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "foundation/input/input_manager.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "runner/effects/character_sound_controller.h"
#include "runner/player/player_character_controller.h"
#include "world/collectibles/coin_controller.h"

namespace TarvelonRunner {
namespace {

using Runner = PlayerCharacterController;

/// For so long after taking off, the foot may still find the floor that it left.
constexpr float TAKE_OFF_SECONDS = 0.1f;

/// Under this gravity a fall of one second is the shortest that hurts.
constexpr float REFERENCE_GRAVITY = 40;
constexpr float ONE_LEG_FALL_FACTOR = 3;
constexpr float FALL_DAMAGE_PER_SECOND = 100;
constexpr float FALL_TRAUMA_PER_SECOND = 2;

constexpr float COIN_INTERVAL = 0.1f;  // seconds
constexpr float COIN_LEAD = 10;        // world units

float SecondsSince(double time) {
  return static_cast<float>(engine::Time().Now() - time);
}

bool HasLanded(const Runner& runner, double takeOffTime) {
  return SecondsSince(takeOffTime) >= TAKE_OFF_SECONDS && runner.IsOnFloor();
}

void Become(Runner& runner, CharacterMovementState* state) {
  runner.MovementStateMachine().SetState(state);
}

}  // namespace

void IdleState::Enter(Runner& runner) {
  runner.Body().freezeX = true;
  runner.Body().freezeRotation = true;
  runner.TurnOffTrail();
}

void IdleState::Exit(Runner& runner) {
  runner.Body().freezeX = false;
  // Done on leaving, so input is enabled whichever state comes next.
  Tarvelon::Input()->SetInputEnabled(true);
}

void LaughingState::Enter(Runner& runner) {
  runner.Sounds().PlayLaugh();
  runner.SetLaughingAnimation([this, &runner] {
    // Unless something has killed or launched the runner meanwhile.
    if (runner.MovementStateMachine().State() == this) Become(runner, Runner::ON_GROUND_STATE);
  });
}

void OnGroundState::Enter(Runner& runner) {
  // The first entry is silent, since playEffect starts out false; later entries on the same state
  // object play the landing.
  if (playEffect) {
    runner.PlayMovementEffect("landing");
    runner.Sounds().PlayLanding();
  }
  runner.SetRunAnimation();
  playEffect = true;
}

void OnGroundState::Update(Runner& runner) {
  // The touch is tested first, so a tap in the very step in which the floor falls away still gives
  // a jump.
  if (Tarvelon::Input()->JustTouched()) {
    Become(runner, Runner::JUMP_STATE);
  } else if (!runner.IsCloseFloor()) {
    Become(runner, Runner::FALL_STATE);
  } else {
    runner.Move();
  }
}

void JumpState::Enter(Runner& runner) {
  enterTime = engine::Time().Now();
  runner.SetJumpAnimation();
  runner.PlayMovementEffect("jumping");
  runner.Jump();
  longJumpCountdown = Tarvelon::Game()->MovementInfo().LongJumpTimeout();
}

void JumpState::Update(Runner& runner) {
  // Letting go uses up the whole countdown, so touching again in mid-air cannot resume the push.
  if (!Tarvelon::Input()->IsTouching()) longJumpCountdown = 0;
  if (longJumpCountdown > 0) {
    longJumpCountdown -= engine::Time().DeltaTime();
    runner.LongJump();
  }
  if (HasLanded(runner, enterTime)) Become(runner, Runner::ON_GROUND_STATE);
  if (runner.IsFalling()) Become(runner, Runner::FALL_STATE);
}

void FallState::Enter(Runner& runner) {
  runner.SetFallGravityScale();
  runner.SetFallAnimation();
  enterTime = engine::Time().Now();
}

void FallState::Update(Runner& runner) {
  // This is the same test that OnGroundState uses to start a fall, so the two states do not flip
  // back and forth over a small gap.
  if (runner.IsCloseFloor()) Become(runner, Runner::ON_GROUND_STATE);
}

void FallState::Exit(Runner& runner) {
  const PlayerCharacterBodyState* body = runner.BodyStateMachine().State();
  const bool oneLeg = body == Runner::LEFT_LEG_STATE || body == Runner::RIGHT_LEG_STATE;
  const float seconds = SecondsSince(enterTime) * (oneLeg ? ONE_LEG_FALL_FACTOR : 1);
  // At a gravity of 40, a fall of 1.25 seconds on two legs gives 50 and hurts: 125 damage to each
  // leg and 2.5 trauma. One of 0.75 seconds gives 30 and does nothing. On one leg, 0.25 seconds
  // count as 0.75 and hurt regardless of the threshold, for 75 damage.
  if (oneLeg || seconds * std::abs(engine::Use<engine::Physics>().Gravity().y) >= REFERENCE_GRAVITY) {
    const int damage = static_cast<int>(seconds * FALL_DAMAGE_PER_SECOND);
    const bool lostLeft = runner.HurtBodyPart(BodyParts::LEFT_LEG, damage);
    // Both calls are made before the results are combined; joined in one condition, losing the
    // left leg would spare the right.
    const bool lostRight = runner.HurtBodyPart(BodyParts::RIGHT_LEG, damage);
    if (lostLeft || lostRight) runner.PlayBlood({}, true);
    runner.AddTrauma(seconds * FALL_TRAUMA_PER_SECOND);
  }
  // Outside the condition, because even a harmless fall has changed the gravity scale.
  runner.SetNormalGravityScale();
}

void ImpulseState::Enter(Runner& runner) {
  enterTime = engine::Time().Now();
  runner.SetFallAnimation();
  runner.Impulse();
  runner.Sounds().PlayLaunch();
  runner.TurnOnTrail();
  accum = 0;
  runner.SetImpulseGravityScale();
  FreeCoins();
  Tarvelon::Session()->isFlying = true;
}

void ImpulseState::Update(Runner& runner) {
  if (HasLanded(runner, enterTime)) {
    Become(runner, Runner::ON_GROUND_STATE);
    runner.AddTrauma(1);
  }
  accum += engine::Time().DeltaTime();
  // Coins come at least a tenth of a second apart, about ten for each second of flight.
  if (accum < COIN_INTERVAL) return;
  accum = 0;
  PlaceCoin(runner);
}

void ImpulseState::Exit(Runner& runner) {
  runner.TurnOffTrail();
  runner.SetNormalGravityScale();
  FreeCoins();
  Tarvelon::Session()->isFlying = false;
}

void ImpulseState::PlaceCoin(Runner& runner) {
  engine::SceneObject* coin = Tarvelon::Pools()->GetInstance(coinHash);
  // No coin available just leaves a gap in the trail, and the next attempt comes after another
  // interval.
  if (!coin) return;
  // The coin lies in the direction of flight: with a velocity of (3, 4) it is placed 6 to the
  // right of the body and 8 above it. The speed does not alter the distance.
  coin->GetTransform().SetPosition({runner.Body().Position() + runner.Body().Velocity().Normalized() * COIN_LEAD, 0});
  coin->Require<CoinController>().Setup();
  coins.push_back(Tarvelon::Pools()->LoanOf(*coin));
}

void ImpulseState::FreeCoins() {
  for (const PoolLoan& coin : coins) Tarvelon::Pools()->FreeLoan(coin);
  coins.clear();
}

void DeadState::Enter(Runner& runner) {
  // Animations stop before the event is raised, so listeners such as CharacterAchievementLink run
  // after that.
  runner.StopAnimations();
  runner.OnDead().Raise();
}

void DeadState::Update(Runner& runner) {
  runner.OnDeadUpdate().Raise();
}

}  // namespace TarvelonRunner
