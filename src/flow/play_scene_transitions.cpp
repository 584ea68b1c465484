/*
 * Guards the moves between the play scene's states. Many requests go through Go, which names the
 * states they may start from and ignores the call elsewhere, so a repeated or late tap is dropped.
 * The way to the main menu may stop at a popup first, and a run's detours for ads, votes and
 * chests start from DEAD and come back to it before END. The social screens leave the state as it
 * is, and open after a sign-in if one is needed.
 */
#include <algorithm>

#include "flow/play_scene_controller.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/photo/share_view_controller.h"
#include "online/analytics/analytics_backend.h"
#include "online/backend.h"
#include "online/social/leaderboard_manager.h"

namespace TarvelonRunner {

bool PlaySceneController::IsIn(States states) const {
  return std::ranges::count(states, stateMachine.State()) > 0;
}

bool PlaySceneController::CameFrom(States states) const {
  return std::ranges::count(states, stateMachine.PreviousState()) > 0;
}

void PlaySceneController::Go(States from, PlaySceneState* to) {
  if (IsIn(from)) stateMachine.SetState(to);
}

// Takes the first that applies: the plain menu on the first launch or with rewards put off, the
// daily mission, the kills offer, then the menu. With a session count of 3, 5 kills and a
// completed, unclaimed mission, the popup comes first; once that is claimed, the next call leads
// to the offer.
void PlaySceneController::GoToMainMenu() {
  // Leaving a run anywhere but through its end would drop its result. The offer for kills has only its button.
  if (IsIn({RUNNING, DEAD, RESPAWN_VOTE, ADRENALINE_SHOT_AD_OFFER, ADRENALINE_SHOT_AD, CHEST_AD_OFFER, CHEST_AD, CHEST,
            CHEST_OPEN, INTERSTITIAL_AD, END, KILLS_BOX_OFFER})) {
    return;
  }
  Player& player = *Tarvelon::Player();
  const DailyMission& mission = player.CurrentDailyMission();
  // The first launch has no popups.
  if (Tarvelon::Session()->Count() <= 1 || rewardsPutOff) {
    stateMachine.SetState(MAIN_MENU);
  } else if ((mission.IsNew() || mission.Completed()) && !mission.Claimed()) {
    // Entering this state clears IsNew, so an unfinished mission does not bring the popup up again
    // on the next call.
    stateMachine.SetState(DAILY_MISSION);
  } else {
    stateMachine.SetState(player.KillsCount() > 0 ? KILLS_BOX_OFFER : MAIN_MENU);
  }
}

// The flag has to be set first: after a failed claim the reward is still waiting, and GoToMainMenu
// would lead straight back to its popup.
void PlaySceneController::PutOffRewards() {
  rewardsPutOff = true;
  GoToMainMenu();
}

void PlaySceneController::GoBack() {
  // The button can still be tapped as it slides away from the menu.
  if (IsIn({MAIN_MENU, GAME_MODE_SELECTION})) return;
  // From any other screen the button does nothing; the Back key still leaves through the router.
  if (!stateMachine.PreviousState() || CameFrom({COIN_BOX, COIN_BOX_DAILY_MISSION, MYSTERY_BOX, KILLS_BOX_OFFER})) {
    // A step back into COIN_BOX or MYSTERY_BOX would enter the claim again and send another
    // request.
    GoToMainMenu();
  } else if (CameFrom({MAIN_MENU, GAME_MODE_SELECTION})) {
    stateMachine.RevertToPreviousState();
  }
}

void PlaySceneController::GoToGameplay() {
  if (!IsIn({MAIN_MENU, DEAD})) return;
  Tarvelon::DailyMission()->Play();
  stateMachine.SetState(RUNNING);
}

void PlaySceneController::GoToDailyMissionPopUp() {
  // Its prompt and its clock can still be tapped in the first moment of a run.
  if (!IsIn({DAILY_MISSION}) && !Tarvelon::Session()->isRunning) stateMachine.SetState(DAILY_MISSION);
}

void PlaySceneController::GoToRateCoinBox() {
  stateMachine.SetState(RATE_COIN_BOX);
  Tarvelon::Session()->mustGiveRateReward = false;
}

// The exchange reads and clears the flag in one step, so the reward is claimed once and later
// shares just open the view.
void PlaySceneController::GoToShareDeath() {
  if (!IsIn({MAIN_MENU, GAME_MODE_SELECTION})) return;
  AnalyticsBackend::SharedDeath();
  shareViewController->Open();
  if (std::exchange(Tarvelon::Session()->mustGiveShareReward, false)) stateMachine.SetState(SHARE_COIN_BOX);
}

void PlaySceneController::GoToRunner() {
  Go({GAME_MODE_SELECTION}, MAIN_MENU);
}

void PlaySceneController::GoToGodModeMenu() {
  Go({GAME_MODE_SELECTION}, GOD_MODE_MENU);
}

void PlaySceneController::GoToSettings() {
  Go({MAIN_MENU, GAME_MODE_SELECTION}, SETTINGS_MENU);
}

void PlaySceneController::GoToCharacterSelector() {
  Go({MAIN_MENU, GAME_MODE_SELECTION}, CHARACTER_SELECTOR);
}

void PlaySceneController::GoToRewardedAd() {
  Go({MAIN_MENU}, REWARDED_AD);
}

void PlaySceneController::GoToCoinBox() {
  Go({MAIN_MENU}, COIN_BOX);
}

void PlaySceneController::GoToMysteryBox() {
  Go({MAIN_MENU}, MYSTERY_BOX);
}

void PlaySceneController::GoToCoinBoxDailyMission() {
  Go({DAILY_MISSION}, COIN_BOX_DAILY_MISSION);
}

void PlaySceneController::GoToKillsBox() {
  Go({KILLS_BOX_OFFER}, KILLS_BOX);
}

// These claim states share one opening state; the claim that led there is still known as the
// previous state, which GoBack looks at.
void PlaySceneController::GoToCoinBoxOpen() {
  Go({COIN_BOX, COIN_BOX_DAILY_MISSION, REWARDED_AD_COIN_BOX, SHARE_COIN_BOX, RATE_COIN_BOX, KILLS_BOX}, COIN_BOX_OPEN);
}

void PlaySceneController::GoToMysteryBoxOpen() {
  Go({MYSTERY_BOX}, MYSTERY_BOX_OPEN);
}

void PlaySceneController::GoToDead() {
  Go({RUNNING, RESPAWN_VOTE, ADRENALINE_SHOT_AD_OFFER, ADRENALINE_SHOT_AD, CHEST_AD_OFFER, CHEST_AD, CHEST, CHEST_OPEN,
      INTERSTITIAL_AD},
     DEAD);
}

void PlaySceneController::GoToAdrenalineShotAdOffer() {
  Go({DEAD}, ADRENALINE_SHOT_AD_OFFER);
}

void PlaySceneController::GoToRespawnVote() {
  Go({DEAD}, RESPAWN_VOTE);
}

void PlaySceneController::GoToAdrenalineShotAd() {
  Go({ADRENALINE_SHOT_AD_OFFER}, ADRENALINE_SHOT_AD);
}

// The chest is reached one step at a time: DEAD, CHEST_AD_OFFER, CHEST_AD, CHEST, CHEST_OPEN, then
// DEAD again.
void PlaySceneController::GoToChestAdOffer() {
  Go({DEAD}, CHEST_AD_OFFER);
}

void PlaySceneController::GoToChestAd() {
  Go({CHEST_AD_OFFER}, CHEST_AD);
}

void PlaySceneController::GoToChest() {
  Go({CHEST_AD}, CHEST);
}

void PlaySceneController::GoToChestOpen() {
  Go({CHEST}, CHEST_OPEN);
}

void PlaySceneController::GoToInterstitialAd() {
  Go({DEAD}, INTERSTITIAL_AD);
}

void PlaySceneController::GoToEnd() {
  Go({DEAD}, END);
}

void PlaySceneController::GoToHallOfFame() {
  OpenSocialScreen(&PlaySceneController::GoToHallOfFame, [] { Tarvelon::Backend()->ShowAchievementsUI(); });
}

void PlaySceneController::GoToLeaderboard() {
  OpenSocialScreen(&PlaySceneController::GoToLeaderboard, [] { Tarvelon::Leaderboard()->ShowGlobalLeaderboard(); });
}

// The listener is removed before anything else, so repeated taps leave one registration at most,
// and a sign-in that succeeds after the player has left the menus opens nothing. When it succeeds
// on a menu, retry, which is the calling method, comes through here again, now signed in, and the
// screen opens.
void PlaySceneController::OpenSocialScreen(void (PlaySceneController::*retry)(), void (*open)()) {
  Backend& backend = *Tarvelon::Backend();
  backend.successfulSocialSignInListeners.Remove(this, retry);
  if (!IsIn({MAIN_MENU, GAME_MODE_SELECTION})) return;
  if (backend.IsSocialSignedIn()) {
    open();
  } else {
    backend.successfulSocialSignInListeners.Add(this, retry);
    backend.SignInToSocial();
  }
}

}  // namespace TarvelonRunner
