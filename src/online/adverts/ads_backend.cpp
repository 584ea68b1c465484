#include "online/adverts/ads_backend.h"

#include "engine/scene/fields.h"

namespace TarvelonRunner {
namespace {

engine::Routine RaiseAtEndOfFrame(engine::Event<>* event) {
  co_await engine::EndOfFrame{};
  event->Raise();
}

}  // namespace

void AdsBackend::Describe(engine::Fields& fields) {
  fields.Require("rewardedVideoUnitId", rewardedVideoUnitId);
  fields.Require("interstitialUnitId", interstitialUnitId);
}

void AdsBackend::OnCreate() {
  rewardBasedVideosFSM.emplace(rewardedVideoUnitId);
  interstitialsFSM.emplace(interstitialUnitId);
}

void AdsBackend::OnEnable() {
  const auto atOnce = [this](engine::Event<>& from, engine::Event<>& to) { from.Add(this, [&to] { to.Raise(); }); };
  const auto atEndOfFrame = [this](engine::Event<>& from, engine::Event<>& to) {
    from.Add(this, [this, &to] { StartRoutine(RaiseAtEndOfFrame(&to)); });
  };
  atOnce(rewardBasedVideosFSM->onStart, onRewardBasedVideoStarted);
  atEndOfFrame(rewardBasedVideosFSM->onClose, onRewardBasedVideoClosed);
  atEndOfFrame(rewardBasedVideosFSM->onReward, onRewardBasedVideoSeen);
  atOnce(rewardBasedVideosFSM->onFailed, onRewardBasedVideoFailed);
  atEndOfFrame(interstitialsFSM->onClose, onInterstitialClosed);
  atOnce(interstitialsFSM->onFailed, onInterstitialFailed);
}

void AdsBackend::OnStart() {
  rewardBasedVideosFSM->Load();
  interstitialsFSM->Load();
}

void AdsBackend::OnFrame() {
  rewardBasedVideosFSM->Update();
  interstitialsFSM->Update();
}

void AdsBackend::OnDisable() {
  for (AdFSM* machine : std::initializer_list<AdFSM*>{&*rewardBasedVideosFSM, &*interstitialsFSM}) {
    for (auto* event : {&machine->onStart, &machine->onReward, &machine->onClose, &machine->onFailed}) {
      event->RemoveAll(this);
    }
  }
}

}  // namespace TarvelonRunner
