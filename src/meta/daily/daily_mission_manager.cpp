/*
 * Follows the player's daily mission through a run and reports progress to the back end. Each
 * event checks whether the mission is of a type it matters to; distance and coins add up in value
 * through Count, while the other events report an increment of 1 directly. Reports go through
 * IncrementDailyMission, which marks an answer as awaited, and MissionAccomplished clears that
 * mark and completes the mission on success.
 */
#include "meta/daily/daily_mission_manager.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "online/backend.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {

bool DailyMissionManager::IsOpen() const {
  return missionActive && !IsOneOf({NONE}) && !player->CurrentDailyMission().Completed();
}

bool DailyMissionManager::IsOneOf(std::initializer_list<std::string_view> ids) const {
  return std::ranges::count(ids, player->CurrentDailyMission().Type()) > 0;
}

void DailyMissionManager::Initialize(int progress) {
  lastDistance = value = progress;
  // Cleared before the check below, which may send a report and set it again.
  waitingForServerResponse = false;
  isGameplayMission =
      IsOneOf({CANT_STOP, GO_GO_GO, GREEDY_EVEN_DEAD, HARD_TO_KILL, IM_ON_FIRE, SELFLESS, BRISKEL_GREEDY});
  if (!IsOpen()) return;
  // Nothing to add, but the back end has yet to confirm that it is done.
  if (value >= player->CurrentDailyMission().Objective())
    IncrementDailyMission(player->CurrentDailyMission().Type(), 0);
  progressListeners.Raise(value);
}

void DailyMissionManager::RefreshTime() {
  if (DateTimeExtensions::CurrentTimeMillis() > player->CurrentDailyMission().Deadline()) missionActive = false;
}

void DailyMissionManager::IncrementDailyMission(const std::string& id, int increment) {
  if (!IsOpen()) return;
  Tarvelon::Backend()->IncrementDailyMission(id, increment);
  waitingForServerResponse = true;
}

void DailyMissionManager::ReportCount() {
  // The back end takes increments while value is a total: with 130 counted and 100 in the profile,
  // 30 is sent.
  IncrementDailyMission(player->CurrentDailyMission().Type(), value - player->DailyMissionProgress());
}

void DailyMissionManager::Count(int amount, bool announce) {
  value += amount;
  if (announce) progressListeners.Raise(value);
  // While an answer is awaited, further counts only add up; otherwise each step past the objective
  // would send another report.
  if (value >= player->CurrentDailyMission().Objective() && !waitingForServerResponse) ReportCount();
}

void DailyMissionManager::UpdateDistance(int distance) {
  RefreshTime();
  if (!IsOpen()) return;
  // A distance of 1 is taken as the start of a run, so the last run's distance is not subtracted:
  // after 240, a 1 gains 1 and not -239, and a 4 after that gains 3.
  const int gained = distance - (distance == 1 ? 0 : lastDistance);
  lastDistance = distance;
  const bool isTheCharacter = player->CurrentCharacter()->Handler() == player->CurrentDailyMission().ConditionValue();
  if (IsOneOf({IM_ON_FIRE, HARD_TO_KILL, SELFLESS}) || (IsOneOf({GO_GO_GO}) && isTheCharacter)) Count(gained, true);
}

void DailyMissionManager::CoinChanged(int deltaCoins, int) {
  using Runner = PlayerCharacterController;
  if (!IsOpen()) return;
  const bool onOneLeg = characterBodyState == Runner::LEFT_LEG_STATE || characterBodyState == Runner::RIGHT_LEG_STATE;
  if ((IsOneOf({BRISKEL_GREEDY}) && Tarvelon::Session()->isRunning) || (IsOneOf({CANT_STOP}) && onOneLeg)) {
    Count(deltaCoins, true);
  } else if (IsOneOf({GREEDY_EVEN_DEAD}) && characterMovementState == Runner::DEAD_STATE) {
    // Adds up without telling the progress listeners.
    Count(deltaCoins, false);
  } else if (IsOneOf({SELFLESS})) {
    // A change of coins wipes out the distance that UpdateDistance has counted for this mission:
    // 80 becomes 0, and counting goes on from there.
    progressListeners.Raise(value = 0);
  }
}

void DailyMissionManager::UnlockCharacter(int handlerHash) {
  if (IsOneOf({BETTER_TOGHETER}) && handlerHash != player->DemoCharacterHandlerHash()) {
    IncrementDailyMission(BETTER_TOGHETER, 1);
  }
}

void DailyMissionManager::Play() {
  // Here the condition value names a kind, whereas UpdateDistance compares it with a character's
  // handle.
  if (IsOneOf({BE_A_HERO}) &&
      player->CurrentCharacter()->Kind() == Game::GetKind(player->CurrentDailyMission().ConditionValue())) {
    IncrementDailyMission(BE_A_HERO, 1);
  }
}

void DailyMissionManager::AdrenalineShot() {
  if (IsOneOf({I_FEEL_GOOD})) IncrementDailyMission(I_FEEL_GOOD, 1);
}

void DailyMissionManager::SubmitProgress() {
  // Sends totals still short of the objective too. The other counted types, HARD_TO_KILL,
  // IM_ON_FIRE and SELFLESS, are reported only once they reach it.
  if (IsOneOf({BRISKEL_GREEDY, CANT_STOP, GREEDY_EVEN_DEAD, GO_GO_GO})) ReportCount();
}

void DailyMissionManager::MissionAccomplished(bool accomplished) {
  if (IsOneOf({NONE}) || !missionActive) return;
  // Cleared for a refusal as well, so that Count can report again.
  waitingForServerResponse = false;
  if (!accomplished) return;
  player->CurrentDailyMission().SetCompleted(true);
  missionAccomplishmentListeners.Raise();
}

void DailyMissionManager::UpdateProgress(int newValue) {
  player->SetCurrentDailyMissionProgress(newValue);
  // Read back from the profile, so that the difference ReportCount sends starts again from 0.
  value = player->DailyMissionProgress();
}

}  // namespace TarvelonRunner
