/*
 * Open writes the channel's address, plays the icon's opening and starts the recording sign
 * blinking; Close stops the blinking and plays the icon's closing. The blinking coroutine has no
 * end of its own, so the handle in recAnimation must be kept to stop it.
 */
#include "online/streaming/challenge_view_controller.h"

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "foundation/objects/animation_controller.h"
#include "online/streaming/twitch.h"
#include "platform/http.h"
#include "platform/services/streaming_account.h"

namespace TarvelonRunner {
namespace {

constexpr float BLINK_TIME = 0.75f;

}  // namespace

void ChallengeViewController::Describe(engine::Fields& fields) {
  fields.Require("twitchIconAnimationController", twitchIconAnimationController);
  fields.Require("recIconAnimationController", recIconAnimationController);
  fields.Require("addressLabel", addressLabel);
}

void ChallengeViewController::Open() {
  addressLabel->SetText(platform::Http::Readable(platform::StreamingAccount::ChannelUrl(Twitch::GetDisplayName())));
  twitchIconAnimationController->PlayAnimation("open");
  // Opening twice without a close would otherwise leave two coroutines switching the same icon.
  recAnimation.Stop();
  recAnimation = StartRoutine(Blink());
}

void ChallengeViewController::Close() {
  recAnimation.Stop();
  twitchIconAnimationController->PlayAnimation("close");
}

engine::Routine ChallengeViewController::Blink() {
  // Begins with "on" and switches every 0.75 seconds, so a full cycle takes 1.5 seconds.
  for (bool on = true;; on = !on) {
    recIconAnimationController->PlayAnimation(on ? "on" : "off");
    co_await engine::Seconds{BLINK_TIME};
  }
}

}  // namespace TarvelonRunner
