/*
 * Owns the advert machines for rewarded videos and interstitials. They are built at creation,
 * listened to while the component is enabled, given their first load at start and updated every
 * frame. The Notify routines put off the component's own events to the end of the frame.
 */
#include "online/adverts/ads_backend.h"

#include "engine/scene/fields.h"

namespace TarvelonRunner {
namespace {

engine::Routine RaiseAtEndOfFrame(engine::Event<>* event) {
  // The event is used only after this wait, so it has to live until the frame ends.
  co_await engine::EndOfFrame{};
  event->Raise();
}

}  // namespace

void AdsBackend::Describe(engine::Fields& fields) {
  fields.Require("rewardedVideoUnitId", rewardedVideoUnitId);
  fields.Require("interstitialUnitId", interstitialUnitId);
}

void AdsBackend::OnCreate() {
  // The constructors need the unit ids, so the machines cannot be built before the fields are
  // filled. The methods below use them without a check and rely on this having run.
  rewardBasedVideosFSM.emplace(rewardedVideoUnitId);
  interstitialsFSM.emplace(interstitialUnitId);
}

void AdsBackend::OnEnable() {
  rewardBasedVideosFSM->onStart.Add(this, &AdsBackend::OnRewardBasedVideoStarted);
  rewardBasedVideosFSM->onClose.Add(this, &AdsBackend::OnRewardBasedVideoClosed);
  rewardBasedVideosFSM->onReward.Add(this, &AdsBackend::OnRewardBasedVideoSeen);
  rewardBasedVideosFSM->onFailed.Add(this, &AdsBackend::OnRewardBasedVideoFailed);
  interstitialsFSM->onClosed.Add(this, &AdsBackend::OnInterstitialSeen);
  interstitialsFSM->onFailed.Add(this, &AdsBackend::OnInterstitialFailed);
}

engine::Routine AdsBackend::NotifyRewardBasedVideoClosed() {
  return RaiseAtEndOfFrame(&onRewardBasedVideoClosed);
}

engine::Routine AdsBackend::NotifyRewardBasedVideoSeen() {
  return RaiseAtEndOfFrame(&onRewardBasedVideoSeen);
}

engine::Routine AdsBackend::NotifyInterstitialSeen() {
  return RaiseAtEndOfFrame(&onInterstitialClosed);
}

void AdsBackend::OnStart() {
  rewardBasedVideosFSM->Load();
  interstitialsFSM->Load();
}

void AdsBackend::OnFrame() {
  // These updates are what brings a failed load to its next try.
  rewardBasedVideosFSM->Update();
  interstitialsFSM->Update();
}

void AdsBackend::OnDisable() {
  // Undoes OnEnable, so that enabling again does not add the handlers a second time. The
  // interstitial's `onClosed` is a reference to `onClose`, so the common list covers it.
  for (AdFSM* machine : std::initializer_list<AdFSM*>{&*rewardBasedVideosFSM, &*interstitialsFSM}) {
    for (auto* event : {&machine->onStart, &machine->onReward, &machine->onClose, &machine->onFailed}) {
      event->RemoveAll(this);
    }
  }
}

}  // namespace TarvelonRunner
