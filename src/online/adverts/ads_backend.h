#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "online/adverts/ad_fsm.h"

namespace TarvelonRunner {

/// Runs the two advert machines for the facade. It passes on a start or a failure at once, and a reward or a close at
/// the end of the frame.
class AdsBackend : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  bool IsRewardBasedVideoLoaded() const { return rewardBasedVideosFSM->IsLoaded(); }
  bool IsInterstitialLoaded() const { return interstitialsFSM->IsLoaded(); }
  void ShowRewardBasedVideo() { rewardBasedVideosFSM->Show(); }
  void ShowInterstitial() { interstitialsFSM->Show(); }

  engine::Event<> onRewardBasedVideoStarted, onRewardBasedVideoClosed, onRewardBasedVideoSeen, onRewardBasedVideoFailed;
  engine::Event<> onInterstitialClosed, onInterstitialFailed;

 private:
  // Relay what the machines report: a start or a failure at once, a reward or a close at the end of the frame.
  void OnRewardBasedVideoStarted() { onRewardBasedVideoStarted.Raise(); }
  void OnRewardBasedVideoClosed() { StartRoutine(NotifyRewardBasedVideoClosed()); }
  void OnRewardBasedVideoSeen() { StartRoutine(NotifyRewardBasedVideoSeen()); }
  void OnRewardBasedVideoFailed() { onRewardBasedVideoFailed.Raise(); }
  void OnInterstitialSeen() { StartRoutine(NotifyInterstitialSeen()); }
  void OnInterstitialFailed() { onInterstitialFailed.Raise(); }
  engine::Routine NotifyRewardBasedVideoClosed();
  engine::Routine NotifyRewardBasedVideoSeen();
  engine::Routine NotifyInterstitialSeen();

  std::string rewardedVideoUnitId;
  std::string interstitialUnitId;

  std::optional<RewardedVideoAdFSM> rewardBasedVideosFSM;
  std::optional<InterstitialAdFSM> interstitialsFSM;
};

}  // namespace TarvelonRunner
