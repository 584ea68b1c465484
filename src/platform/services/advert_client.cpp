/*
 * Calls from the game only change a slot's phase, and the step at the start of each frame acts on
 * it and raises the events. Both slots share one screen: while `playing` points at one advert, the
 * other waits in Opening until that one has closed.
 */
#include "platform/services/advert_client.h"

#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace platform {

void Advert::Load(const std::string& adUnitId) {
  unitId = adUnitId;
  phase = Phase::Loading;
}

void Advert::Show() {
  if (phase == Phase::Loaded) phase = Phase::Opening;
}

void AdvertClient::OnFrameStart() {
  for (Advert* advert : {&rewardedVideo, &interstitial}) engine::Guarded(nullptr, [&] { Step(*advert); });
}

void AdvertClient::Skip() {
  // The next step raises `closed` without `rewarded`, even while the advert is paused.
  if (playing) playing->phase = Advert::Phase::Closing;
}

void AdvertClient::Step(Advert& advert) {
  using enum Advert::Phase;
  const bool isVideo = &advert == &rewardedVideo;

  if (advert.phase == Loading) {
    const bool fails = failsToLoad || advert.unitId.empty();
    advert.phase = fails ? Empty : Loaded;
    (fails ? advert.failedToLoad : advert.loaded).Raise();
  } else if (advert.phase == Opening && failsToShow) {
    advert.phase = Closing;
  } else if (advert.phase == Opening && !playing) {
    advert.phase = OnScreen;
    playing = &advert;
    secondsLeft = LENGTH;
    advert.opening.Raise();
    if (isVideo) advert.started.Raise();
  } else if (advert.phase == OnScreen && !paused) {
    secondsLeft -= engine::Time().UnscaledDeltaTime();
    if (secondsLeft > 0) return;
    advert.phase = Closing;
    if (isVideo) advert.rewarded.Raise();
  }

  if (advert.phase == Closing) {
    // Set before the event, so that a handler of `closed` can load the next advert at once.
    advert.phase = Empty;
    // An advert that failed to show never had the screen, and must not take it from the other.
    if (playing == &advert) playing = nullptr;
    advert.closed.Raise();
  }
}

}  // namespace platform
