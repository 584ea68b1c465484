/*
 * Takes one advert through loading, loaded, showing and error states. The advert's events move it
 * on from loading, closing a shown advert loads the next, and the error state loads again after a
 * wait. Nothing happens until the owner calls Load, and the wait ends only if the owner keeps
 * calling Update. States subscribe on entry and unsubscribe on exit.
 */
#include "online/adverts/ad_fsm.h"

#include "engine/core/clock.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "platform/services/advert_client.h"

namespace TarvelonRunner {

void AdFSM::Show() {
  IsLoaded() ? stateMachine.SetState(&showingState()) : onFailed.Raise();
}

void AdFSM::LoadingState::Enter(AdFSM& machine) {
  // Subscribed before the load is asked for, so that a result reported inside that call is heard
  // too.
  machine.advert.loaded.Add(&machine, &AdFSM::Loaded);
  machine.advert.failedToLoad.Add(&machine, &AdFSM::Error);
  machine.advert.Load(machine.adUnitId);
}

void AdFSM::LoadingState::Exit(AdFSM& machine) {
  machine.advert.loaded.RemoveAll(&machine);
  machine.advert.failedToLoad.RemoveAll(&machine);
}

void AdFSM::ShowingState::Enter(AdFSM& machine) {
  machine.advert.started.Add(this, [&machine] { machine.onStart.Raise(); });
  machine.advert.rewarded.Add(this, [&machine] { machine.onReward.Raise(); });
  machine.advert.closed.Add(this, [&machine] {
    // Listeners hear of the close before the next load begins; a Show from one of them raises
    // `onFailed`.
    machine.onClose.Raise();
    machine.Load();
  });
  machine.advert.Show();
}

void AdFSM::ShowingState::Exit(AdFSM& machine) {
  // The handlers were added under the state's address, not the machine's, so they are removed by
  // the same one.
  for (auto* event : {&machine.advert.started, &machine.advert.rewarded, &machine.advert.closed})
    event->RemoveAll(this);
}

void AdFSM::ErrorState::Enter(AdFSM&) {
  enterTime = engine::Time().Now();
}

void AdFSM::ErrorState::Update(AdFSM& machine) {
  // A load that failed at 100 s is tried again in the first update from 190 s on.
  if (engine::Time().Now() - enterTime >= RETRY_TIME) machine.Load();
}

RewardedVideoAdFSM::RewardedVideoAdFSM(std::string adUnitId)
    : AdFSM(engine::Use<platform::AdvertClient>().rewardedVideo, std::move(adUnitId)) {}

void RewardedVideoAdFSM::Show() {
  Tarvelon::Backend()->VideoAdSeen();
  AdFSM::Show();
}

InterstitialAdFSM::InterstitialAdFSM(std::string adUnitId)
    : AdFSM(engine::Use<platform::AdvertClient>().interstitial, std::move(adUnitId)) {}

}  // namespace TarvelonRunner
