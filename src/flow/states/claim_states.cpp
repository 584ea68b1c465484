/*
 * Claims rewards from the back end and opens the boxes and chests that hold them. Entering a claim
 * state subscribes to a pair of events and sends a request; a success is shown on screen, a
 * failure is passed on with a fallback transition, and leaving unsubscribes. The open states then
 * take over what the claim has put up, which is why hiding a coin box or mystery box falls to
 * them. The constants at the end bind these classes to the names that the transitions use.
 */
#include "flow/play_scene_controller.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "meta/missions/character_mission_ui_controller.h"
#include "meta/tutorial/tutorial_manager.h"
#include "online/analytics/analytics_backend.h"
#include "online/backend.h"

namespace TarvelonRunner {

/// Asks the back end for a reward, behind the busy sign, and shows what it grants until the player taps that.
template <class... Reward>
class PlaySceneController::ClaimState : public PlaySceneState {
 public:
  // Listens and shows the gears before the request goes out, so that an answer arriving within the
  // call is not missed and does not leave the gears up.
  void Enter(PlaySceneController& owner) override {
    // The answers bring only the reward, so the owner is kept for them.
    controller = &owner;
    Backend& backend = *Tarvelon::Backend();
    (backend.*claim.successful).Add(this, &ClaimState::Success);
    (backend.*claim.failed).Add(this, &ClaimState::Failed);
    Tarvelon::Dialogs()->ShowGears();
    (backend.*claim.request)();
  }

  // A late answer must not reach a state that has been left. The listeners would also pile up on a
  // second visit, and one answer would be shown twice.
  void Exit(PlaySceneController&) override {
    Backend& backend = *Tarvelon::Backend();
    (backend.*claim.successful).RemoveAll(this);
    (backend.*claim.failed).RemoveAll(this);
    Tarvelon::Tutorial()->Stop();
  }

 protected:
  // Pointers to members of the back end, so that one template serves claims with different
  // requests and events.
  struct Claim {
    void (Backend::*request)();
    engine::Event<Reward...> Backend::*successful;
    engine::Event<> Backend::*failed;
    // Has to be a move that the state allows: GoToMainMenu does nothing from CHEST, so ChestState
    // names GoToDead.
    void (PlaySceneController::*afterFailure)() = &PlaySceneController::GoToMainMenu;
  };

  explicit ClaimState(Claim claim) : claim(claim) {}

  // Runs after a success only, with the gears already told to hide.
  virtual void Show(PlaySceneController& owner, Reward... reward) = 0;

 private:
  void Success(Reward... reward) {
    Tarvelon::Dialogs()->HideGears();
    Show(*controller, reward...);
  }

  void Failed() {
    controller->ShowUnavailable(claim.afterFailure);
    Tarvelon::Dialogs()->HideGears();
  }

  Claim claim;
  engine::Ref<PlaySceneController> controller;
};

/// A claim that comes in the ordinary coin box.
class PlaySceneController::CoinClaimState : public ClaimState<int> {
 protected:
  using ClaimState::ClaimState;
  void Show(PlaySceneController& owner, int reward) override { owner.ShowCoinBox(reward, "normal"); }
};

class PlaySceneController::CoinBoxState : public CoinClaimState {
 public:
  CoinBoxState()
      : CoinClaimState(
            {&Backend::ClaimCoinBox, &Backend::successfulCoinBoxListeners, &Backend::failedCoinBoxListeners}) {}
};

class PlaySceneController::RewardedAdCoinBoxState : public CoinClaimState {
 public:
  RewardedAdCoinBoxState()
      : CoinClaimState({&Backend::RequestAdReward, &Backend::successfulAdRewardRequestListeners,
                        &Backend::failedAdRewardRequestListeners}) {}
};

class PlaySceneController::ShareCoinBoxState : public CoinClaimState {
 public:
  ShareCoinBoxState()
      : CoinClaimState({&Backend::RequestShareReward, &Backend::successfulShareRewardRequestListeners,
                        &Backend::failedShareRewardRequestListeners}) {}
};

class PlaySceneController::RateCoinBoxState : public CoinClaimState {
 public:
  RateCoinBoxState()
      : CoinClaimState({&Backend::RequestRateReward, &Backend::successfulRateRewardRequestListeners,
                        &Backend::failedRateRewardRequestListeners}) {}
};

class PlaySceneController::CoinBoxDailyMissionRewardState : public CoinClaimState {
 public:
  CoinBoxDailyMissionRewardState()
      : CoinClaimState({&Backend::ClaimDailyMissionReward, &Backend::successfulDailyMissionListeners,
                        &Backend::failedDailyMissionListeners, &PlaySceneController::PutOffRewards}) {}

 private:
  // A reward of zero or less leaves the mission unclaimed. Rewards are then put off, or
  // GoToMainMenu would open the popup again on the way out. The box is shown in both cases.
  void Show(PlaySceneController& owner, int reward) override {
    if (reward > 0) {
      Tarvelon::Player()->CurrentDailyMission().SetClaimed(true);
    } else {
      owner.rewardsPutOff = true;
    }
    CoinClaimState::Show(owner, reward);
  }
};

class PlaySceneController::KillsBoxState : public ClaimState<int> {
 public:
  KillsBoxState()
      : ClaimState({&Backend::ClaimKills, &Backend::successfulKillsListeners, &Backend::failedKillsListeners,
                    &PlaySceneController::PutOffRewards}) {}

 private:
  void Show(PlaySceneController& owner, int reward) override {
    owner.ShowCoinBox(reward, "red");
    // Cleared only once the claim has succeeded, so a failed one keeps the kills for later. At
    // zero, GoToMainMenu no longer stops at the offer.
    Tarvelon::Player()->SetKillsCount(0);
  }
};

class PlaySceneController::MysteryBoxState : public ClaimState<int, int> {
 public:
  MysteryBoxState()
      : ClaimState({&Backend::ClaimMysteryBox, &Backend::successfulMysteryBoxListeners,
                    &Backend::failedMysteryBoxListeners}) {}

 private:
  // The second number is not used here, but has to stand in the signature since the event carries
  // two.
  void Show(PlaySceneController& owner, int characterHandlerHash, int /*tweetCoins*/) override {
    owner.ShowMysteryBox(characterHandlerHash);
    // MysteryBoxOpenState asks for these assets again when it is left.
    owner.characterMissionUIController->UnloadAssets();
  }
};

class PlaySceneController::ChestState : public ClaimState<int> {
 public:
  ChestState()
      : ClaimState({&Backend::ClaimChest, &Backend::successfulChestListeners, &Backend::failedChestListeners,
                    &PlaySceneController::GoToDead}) {}

  // The race is ended before the chest is asked for. The base Enter still has to be called, as it
  // sends the request.
  void Enter(PlaySceneController& owner) override {
    Tarvelon::Session()->EndRace();
    ClaimState::Enter(owner);
  }

 private:
  void Show(PlaySceneController& owner, int reward) override { owner.ShowChest(reward); }
};

// The claim is reported to analytics here, as the box is opened, not when the back end grants the
// reward.
class PlaySceneController::CoinBoxOpenState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    AnalyticsBackend::CoinBoxClaimed();
    owner.OpenCoinBox();
    owner.ShowBackButton();
  }
  void Exit(PlaySceneController& owner) override { owner.HideCoinBox(); }
};

class PlaySceneController::MysteryBoxOpenState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    AnalyticsBackend::MysteryBoxClaimed();
    owner.OpenMysteryBox();
    owner.ShowBackButton();
  }

  void Exit(PlaySceneController& owner) override {
    owner.HideMysteryBox();
    owner.ReloadCharacterMissionAssets();
  }
};

// Brings no back button and hides nothing on exit; GoToDead accepts this state and is the way on.
class PlaySceneController::ChestOpenState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override { owner.OpenChest(); }
};

using Flow = PlaySceneController;
// IsIn and Go compare these pointers, so a state is known by its object and not by its name.
Flow::PlaySceneState* const Flow::COIN_BOX = PlaySceneState::Only<CoinBoxState>("COIN_BOX");
Flow::PlaySceneState* const Flow::REWARDED_AD_COIN_BOX =
    PlaySceneState::Only<RewardedAdCoinBoxState>("REWARDED_AD_COIN_BOX");
Flow::PlaySceneState* const Flow::SHARE_COIN_BOX = PlaySceneState::Only<ShareCoinBoxState>("SHARE_COIN_BOX");
Flow::PlaySceneState* const Flow::RATE_COIN_BOX = PlaySceneState::Only<RateCoinBoxState>("RATE_COIN_BOX");
Flow::PlaySceneState* const Flow::COIN_BOX_DAILY_MISSION =
    PlaySceneState::Only<CoinBoxDailyMissionRewardState>("COIN_BOX_DAILY_MISSION");
Flow::PlaySceneState* const Flow::KILLS_BOX = PlaySceneState::Only<KillsBoxState>("KILLS_BOX");
Flow::PlaySceneState* const Flow::MYSTERY_BOX = PlaySceneState::Only<MysteryBoxState>("MYSTERY_BOX");
Flow::PlaySceneState* const Flow::CHEST = PlaySceneState::Only<ChestState>("CHEST");
Flow::PlaySceneState* const Flow::COIN_BOX_OPEN = PlaySceneState::Only<CoinBoxOpenState>("COIN_BOX_OPEN");
Flow::PlaySceneState* const Flow::MYSTERY_BOX_OPEN = PlaySceneState::Only<MysteryBoxOpenState>("MYSTERY_BOX_OPEN");
Flow::PlaySceneState* const Flow::CHEST_OPEN = PlaySceneState::Only<ChestOpenState>("CHEST_OPEN");

}  // namespace TarvelonRunner
