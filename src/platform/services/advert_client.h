#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/services.h"

namespace platform {

/// One advert slot. Its events come at the start of a frame, never inside a call.
class Advert {
 public:
  /// Ends in `loaded` or `failedToLoad`.
  void Load(const std::string& adUnitId);
  /// For one that is loaded: `opening`, then for a video `started` and, if it is watched to its end, `rewarded`;
  /// at last `closed`.
  void Show();

  engine::Event<> loaded, failedToLoad, opening, started, rewarded, closed;
  /// A house advert links to nothing, so it never raises this.
  engine::Event<> leavingApplication;

 private:
  friend class AdvertClient;
  enum class Phase { Empty, Loading, Loaded, Opening, OnScreen, Closing };

  Phase phase = Phase::Empty;
  std::string unitId;
};

/// Stands in for an advertising network with the game's own house advert, which runs on real time.
class AdvertClient : public engine::System {
 public:
  static constexpr float LENGTH = 5;  // seconds

  void OnFrameStart() override;

  Advert rewardedVideo;
  Advert interstitial;

  // For the advert's screen.
  /// Null when none is on.
  const Advert* Playing() const { return playing; }
  float SecondsLeft() const { return secondsLeft; }
  /// Closes the advert early.
  void Skip();
  /// Holds the advert while the player is away.
  bool paused = false;

  bool failsToLoad = false;
  /// Makes an advert close before it has started.
  bool failsToShow = false;

 private:
  void Step(Advert& advert);

  Advert* playing = nullptr;
  float secondsLeft = 0;
};

}  // namespace platform
