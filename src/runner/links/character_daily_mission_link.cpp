/*
 * While enabled, passes the runner's body state, movement state and distance to the daily mission
 * manager as the listeners fire. The controller comes from the same object at creation, whereas
 * the gameplay status has to be supplied as a required field.
 */
#include "runner/links/character_daily_mission_link.h"

#include "engine/scene/fields.h"
#include "foundation/tarvelon.h"
#include "meta/daily/daily_mission_manager.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"

namespace TarvelonRunner {

void CharacterDailyMissionLink::Describe(engine::Fields& fields) {
  fields.Require("playerGameplayStatus", playerGameplayStatus);
}

void CharacterDailyMissionLink::OnCreate() {
  controller = &Object().Require<PlayerCharacterController>();
}

void CharacterDailyMissionLink::OnEnable() {
  controller->changeBodyStateListeners.Add(
      this, [](auto*, auto* state) { Tarvelon::DailyMission()->characterBodyState = state; });
  controller->changeMovementStateListeners.Add(
      this, [](auto*, auto* state) { Tarvelon::DailyMission()->characterMovementState = state; });
  playerGameplayStatus->intDistanceListeners.Add(this,
                                                 [](int metres) { Tarvelon::DailyMission()->UpdateDistance(metres); });
}

void CharacterDailyMissionLink::OnDisable() {
  controller->changeBodyStateListeners.RemoveAll(this);
  controller->changeMovementStateListeners.RemoveAll(this);
  // The status is a reference filled in from outside, and may be empty by the time this component
  // is disabled.
  if (playerGameplayStatus) playerGameplayStatus->intDistanceListeners.RemoveAll(this);
}

}  // namespace TarvelonRunner
