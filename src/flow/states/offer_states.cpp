/*
 * Holds the states of the play scene that put an offer or an advert before the player. An offer
 * state shows its panel on entry and takes it away on exit, while an advert state hands AdState
 * the advert's call and events and says what a seen one leads to. AdState stops the clock,
 * subscribes and shows the advert; the event that comes back moves the game on, and Exit undoes
 * the rest. Flags set on the owner keep DeadState from making the same offer twice.
 */
#include "engine/core/clock.h"
#include "flow/play_scene_controller.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/daily/daily_mission_manager.h"
#include "online/analytics/analytics_backend.h"
#include "online/backend.h"
#include "platform/services/advert_client.h"

namespace TarvelonRunner {

/// Stops the game while an advert plays, and hears how it ends.
class PlaySceneController::AdState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    controller = &owner;
    // Stopped before the advert is asked for: a failure inside that call may already leave the
    // state, and a zero set after it would stay.
    engine::Time().SetTimeScale(0);
    Backend& backend = *Tarvelon::Backend();
    // Subscribe first: an advert that is not loaded fails inside the call.
    if (advert.seen) (backend.*advert.seen).Add(this, &AdState::AdSeen);
    (backend.*advert.closed).Add(this, &AdState::AdClosed);
    (backend.*advert.failed).Add(this, &AdState::AdFailed);
    (backend.*advert.show)();
  }

  void Exit(PlaySceneController&) override {
    engine::Time().SetTimeScale(1);
    // Without this, a late event would move the game on from whatever state it is in by then. The
    // test skips an event the advert does not have, such as the interstitial's seen.
    for (const Outcome outcome : {advert.seen, advert.closed, advert.failed}) {
      if (outcome) (*Tarvelon::Backend().*outcome).RemoveAll(this);
    }
  }

 protected:
  using Outcome = engine::Event<> Backend::*;
  struct Advert {
    void (Backend::*show)();
    Outcome seen, closed, failed;
  };

  explicit AdState(Advert advert) : advert(advert) {}

  virtual void AdSeen() = 0;
  // DeadState sees that it was not entered from a run and goes straight to the next step.
  virtual void AdClosed() { controller->GoToDead(); }
  /// It is not the player's fault.
  virtual void AdFailed() { AdSeen(); }

  engine::Ref<PlaySceneController> controller;

 private:
  Advert advert;
};

class PlaySceneController::AdrenalineShotAdOfferState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    // Set on showing, so a declined offer counts as well and DeadState will not make it again.
    owner.adrenalineShotOffered = true;
    owner.ShowAdrenalineShotAdOffer();
  }
  void Exit(PlaySceneController& owner) override { owner.HideAdrenalineShotAdOffer(); }
};

class PlaySceneController::AdrenalineShotAdState : public AdState {
 public:
  AdrenalineShotAdState()
      : AdState({&Backend::ShowAdrenalineShotVideoAd, &Backend::seenAdrenalineShotVideoListeners,
                 &Backend::closedAdrenalineShotVideoListeners, &Backend::failedAdrenalineShotVideoListeners}) {}

  void Enter(PlaySceneController& owner) override {
    // Counted on entry, whatever the advert then comes to, since AdState::Enter may already end in
    // another state.
    AnalyticsBackend::AdrenalineShotVideoWatched();
    AdState::Enter(owner);
  }

 private:
  void AdSeen() override {
    // Also reached when the advert fails. The runner is revived before RUNNING is entered, which
    // starts a countdown because it was entered from this state.
    controller->Revive();
    Tarvelon::DailyMission()->AdrenalineShot();
    controller->stateMachine.SetState(RUNNING);
  }
};

class PlaySceneController::ChestAdOfferState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    owner.chestOffered = true;
    owner.ShowChestAdOffer();
  }

  void Exit(PlaySceneController& owner) override {
    owner.HideChestAdOffer();
    // Spent whether the player takes the offer or not.
    Tarvelon::Session()->isChestCollected = false;
  }
};

class PlaySceneController::ChestAdState : public AdState {
 public:
  ChestAdState()
      : AdState({&Backend::ShowChestVideoAd, &Backend::seenChestVideoListeners, &Backend::closedChestVideoListeners,
                 &Backend::failedChestVideoListeners}) {}

 private:
  void AdSeen() override { controller->GoToChest(); }
};

class PlaySceneController::InterstitialAdState : public AdState {
 public:
  InterstitialAdState()
      : AdState({&Backend::ShowEndScreenInterstitial, nullptr, &Backend::closedInterstitialListeners,
                 &Backend::failedInterstitialListeners}) {}

  void Enter(PlaySceneController& owner) override {
    // Must be set before the advert is asked for: a failed one goes back to DeadState, which could
    // otherwise ask for it again.
    owner.interstitialAdSeen = true;
    AdState::Enter(owner);
  }

 private:
  // There is no seen event here, so this runs only through AdFailed.
  void AdSeen() override { controller->GoToDead(); }
};

/// The menu's video, which pays in coins.
class PlaySceneController::RewardedAdState : public AdState {
 public:
  RewardedAdState()
      : AdState({&Backend::ShowRewardedVideoAd, &Backend::seenRewardedVideoListeners,
                 &Backend::closedRewardedVideoListeners, &Backend::failedRewardedVideoListeners}) {}

  void Enter(PlaySceneController& owner) override {
    AnalyticsBackend::RewardedVideoWatched();
    AdState::Enter(owner);
  }

 private:
  void AdSeen() override { controller->stateMachine.SetState(REWARDED_AD_COIN_BOX); }
  void AdClosed() override { controller->GoToMainMenu(); }
  // Unlike in AdState, a failure pays nothing. The state is not left yet, so the clock is set
  // going here and not by Exit.
  void AdFailed() override {
    engine::Time().SetTimeScale(1);
    controller->ShowUnavailable(&PlaySceneController::GoToMainMenu);
  }
};

class PlaySceneController::KillsBoxOfferState : public PlaySceneState {
 public:
  void Enter(PlaySceneController& owner) override {
    owner.HideBackButton();
    owner.ShowKillsBoxOffer();
  }
  void Exit(PlaySceneController& owner) override { owner.HideKillsBoxOffer(); }
};

using Flow = PlaySceneController;
Flow::PlaySceneState* const Flow::ADRENALINE_SHOT_AD_OFFER =
    PlaySceneState::Only<AdrenalineShotAdOfferState>("ADRENALINE_SHOT_AD_OFFER");
Flow::PlaySceneState* const Flow::ADRENALINE_SHOT_AD =
    PlaySceneState::Only<AdrenalineShotAdState>("ADRENALINE_SHOT_AD");
Flow::PlaySceneState* const Flow::CHEST_AD_OFFER = PlaySceneState::Only<ChestAdOfferState>("CHEST_AD_OFFER");
Flow::PlaySceneState* const Flow::CHEST_AD = PlaySceneState::Only<ChestAdState>("CHEST_AD");
Flow::PlaySceneState* const Flow::INTERSTITIAL_AD = PlaySceneState::Only<InterstitialAdState>("INTERSTITIAL_AD");
Flow::PlaySceneState* const Flow::REWARDED_AD = PlaySceneState::Only<RewardedAdState>("REWARDED_AD");
Flow::PlaySceneState* const Flow::KILLS_BOX_OFFER = PlaySceneState::Only<KillsBoxOfferState>("KILLS_BOX_OFFER");

}  // namespace TarvelonRunner
