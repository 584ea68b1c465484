#pragma once

#include <string>

#include "foundation/state_machine.h"

namespace platform {
class Advert;
}

namespace TarvelonRunner {

/// Keeps one advert loaded: it loads again after every showing, and some time after a failed load.
class AdFSM : public engine::Tracked {
 public:
  static constexpr double RETRY_TIME = 90;  // seconds of game time

  AdFSM(const AdFSM&) = delete;

  void Load() { stateMachine.SetState(&loadingState()); }
  void Loaded() { stateMachine.SetState(&loadedState()); }
  void Error() { stateMachine.SetState(&errorState()); }
  bool IsLoaded() const { return stateMachine.IsInState(&loadedState()); }
  /// Raises `onFailed` inside the call unless an advert is loaded.
  virtual void Show();
  void Update() { stateMachine.Update(); }

  /// Only a video starts and rewards.
  engine::Event<> onStart, onReward, onClose, onFailed;

 protected:
  AdFSM(platform::Advert& advert, std::string adUnitId) : advert(advert), adUnitId(std::move(adUnitId)) {}

 private:
  struct LoadingState : StateAdapter<AdFSM> {
    void Enter(AdFSM& machine) override;
    void Exit(AdFSM& machine) override;
  };
  struct LoadedState : StateAdapter<AdFSM> {};
  struct ShowingState : StateAdapter<AdFSM> {
    void Enter(AdFSM& machine) override;
    void Exit(AdFSM& machine) override;
  };
  struct ErrorState : StateAdapter<AdFSM> {
    void Enter(AdFSM& machine) override;
    void Update(AdFSM& machine) override;

    double enterTime = 0;
  };

  LoadingState& loadingState() { return m_LoadingState; }
  LoadedState& loadedState() { return m_LoadedState; }
  const LoadedState& loadedState() const { return m_LoadedState; }
  ShowingState& showingState() { return m_ShowingState; }
  ErrorState& errorState() { return m_ErrorState; }

  platform::Advert& advert;
  std::string adUnitId;
  LoadingState m_LoadingState;
  LoadedState m_LoadedState;
  ShowingState m_ShowingState;
  ErrorState m_ErrorState;
  DefaultStateMachine<AdFSM> stateMachine{this};
};

/// The video that earns a reward when it is watched to its end.
class RewardedVideoAdFSM : public AdFSM {
 public:
  explicit RewardedVideoAdFSM(std::string adUnitId);

  /// Also tells the back end of a video, loaded or not: one that fails to play counts as seen.
  void Show() override;
};

/// The advert at the end of a run.
class InterstitialAdFSM : public AdFSM {
 public:
  explicit InterstitialAdFSM(std::string adUnitId);

  engine::Event<>& onClosed = onClose;
};

}  // namespace TarvelonRunner
