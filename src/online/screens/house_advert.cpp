/*
 * Mirrors the advert client on a sheet: its opening events bring the cards up, its closed events
 * take the sheet away, and each frame between copies the time left into the bar and the countdown.
 * The sheet doesn't end an advert by itself. Dismiss only asks the client to skip, and the sheet
 * goes once an advert has closed and nothing is playing.
 */
#include "online/screens/house_advert.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/tarvelon.h"
#include "online/screens/cells.h"
#include "platform/services/advert_client.h"

namespace TarvelonRunner {
namespace {

using platform::AdvertClient;

AdvertClient& Client() {
  return engine::Use<AdvertClient>();
}

}  // namespace

void HouseAdvert::Describe(engine::Fields& fields) {
  Sheet::Describe(fields);
  fields.Require("cards", cards);
  fields.Add("cardInterval", cardInterval);
  fields.Add("cardPopTime", cardPopTime);
  fields.Require("progressFill", progressFill);
  fields.Require("countdown", countdown);
  fields.Require("rewardHint", rewardHint);
  fields.Require("jingle", jingle);
}

void HouseAdvert::OnCreate() {
  for (platform::Advert* advert : {&Client().rewardedVideo, &Client().interstitial}) {
    // Both kinds share this handler, and the captured pointer tells which of them opened.
    advert->opening.Add(this, [this, advert] { Show(advert == &Client().rewardedVideo); });
    advert->closed.Add(this, [this] {
      if (!Client().Playing()) Close();
    });
  }
}

void HouseAdvert::Show(bool isVideo) {
  Open();
  rewardHint->SetActive(isVideo);
  // The video has not muted the game yet, so this is the player's own setting.
  if (isVideo && !Tarvelon::Audio()->Muted()) jingle->Play();

  float delay = cardInterval / 2;
  for (const auto& card : cards) {
    // Tweens left from an earlier showing would work against the reset to zero scale.
    KillTweens(*card);
    card->SetLocalScale({0, 0});
    // With the default interval of 1 second the cards start at 0.5, 1.5, 2.5 seconds and so on.
    TweenScale(*card, 1, cardPopTime).SetEase(engine::Ease::OutBack).SetDelay(delay).SetUnscaled(true);
    delay += cardInterval;
  }
}

void HouseAdvert::OnFrame() {
  Sheet::OnFrame();
  if (!IsOpen()) return;
  FillBar(*progressFill, 1 - Client().SecondsLeft() / AdvertClient::LENGTH);
  // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when no time is left.
  countdown->SetText(std::to_string(static_cast<int>(std::ceil(Client().SecondsLeft()))));
}

void HouseAdvert::OnBackground(bool inBackground) {
  Client().paused = inBackground;
  inBackground ? jingle->Pause() : jingle->UnPause();
}

void HouseAdvert::Dismiss() {
  Client().Skip();
}

}  // namespace TarvelonRunner
