/*
 * Runs a troll through a state machine whose states write to the log. SLEEP and RUN_AWAY change
 * places as IsSafe turns, GLOBAL sends the troll to DEAD from either once its energy is used up,
 * and DEAD lets it sleep again when energy is back.
 */
#include "foundation/debug/troll_controller.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {
namespace {

// The states hold no data of their own and get the troll passed in, so one object of each can
// serve several trolls.
struct TrollState : StateAdapter<TrollController> {
  void Enter(TrollController&) override { engine::LogInfo("Enter to state {}.", engine::TypeName(typeid(*this))); }
  void Exit(TrollController&) override { engine::LogInfo("Exit state {}.", engine::TypeName(typeid(*this))); }
};

struct GlobalState : TrollState {
  void Update(TrollController& troll) override;
} GLOBAL;

struct RunAwayState : TrollState {
  void Update(TrollController& troll) override;
} RUN_AWAY;

struct SleepState : TrollState {
  void Update(TrollController& troll) override;
} SLEEP;

struct DeadState : TrollState {
  void Update(TrollController& troll) override;
} DEAD;

void GlobalState::Update(TrollController& troll) {
  // The second test keeps a dead troll from entering DEAD again on each update.
  if (troll.energy <= 0 && !troll.stateMachine.IsInState(&DEAD)) troll.stateMachine.SetState(&DEAD);
}

void RunAwayState::Update(TrollController& troll) {
  troll.IsSafe() ? troll.stateMachine.SetState(&SLEEP) : engine::LogInfo("RUN!");
}

void SleepState::Update(TrollController& troll) {
  troll.IsSafe() ? engine::LogInfo("ZZZ ZZZ ZZZ") : troll.stateMachine.SetState(&RUN_AWAY);
}

void DeadState::Update(TrollController& troll) {
  if (troll.energy > 0) troll.stateMachine.SetState(&SLEEP);
}

}  // namespace

void TrollController::Describe(engine::Fields& fields) {
  fields.Add("energy", energy);
  fields.Add("safeZone", safeZone);
  fields.Require("enemyTransform", enemyTransform);
}

void TrollController::OnCreate() {
  stateMachine = DefaultStateMachine<TrollController>(this, &SLEEP, &GLOBAL);
}

bool TrollController::IsSafe() const {
  // Compares squares, which saves the root: with safeZone 25 a distance of 5 is not yet safe, 5.1
  // is.
  return (enemyTransform->Position() - GetTransform().Position()).LengthSquared() > safeZone;
}

}  // namespace TarvelonRunner
