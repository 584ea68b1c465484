/*
 * Queues messages and shows them through a single coroutine. The message on display stays at the
 * front of the queue until its banner has left, so the queue's length also tells whether the
 * coroutine is running.
 */
#include "online/screens/toast.h"

#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "platform/services/notification_center.h"

namespace TarvelonRunner {

void Toast::Describe(engine::Fields& fields) {
  fields.Require("banner", banner);
  fields.Require("icon", icon);
  fields.Require("title", title);
  fields.Require("body", body);
  fields.Require("shownY", shownY);
  fields.Add("slideTime", slideTime);
  fields.Add("stayTime", stayTime);
  fields.Add("notificationIcons", notificationIcons);
}

void Toast::OnCreate() {
  // Kept now because ShowWaiting overwrites the source's clip, and a message without a sound must
  // get this one back.
  if (auto* source = banner->Object().GetComponent<engine::AudioSource>()) bannerSound = source->clip;
  engine::Use<platform::NotificationCenter>().delivered.Add(this, [this](const platform::Notification& notification) {
    // Looking up an unknown name adds an empty entry, which is what sends the choice on to the
    // small icon.
    const auto& large = notificationIcons[notification.largeIcon];
    Show({large ? large : notificationIcons[notification.smallIcon], notification.title, notification.body});
  });
}

void Toast::Show(Message message) {
  waiting.push_back(std::move(message));
  // A length of 1 means that the queue was empty and no coroutine runs. A message that comes
  // during a display makes it 2 and waits its turn.
  if (waiting.size() == 1) StartRoutine(ShowWaiting());
}

engine::Routine Toast::ShowWaiting() {
  const float hiddenY = banner->AnchoredPosition().y;
  for (; !waiting.empty(); waiting.pop_front()) {
    icon->sprite = waiting.front().icon;
    title->SetText(waiting.front().title);
    body->SetText(waiting.front().body);
    if (auto* source = banner->Object().GetComponent<engine::AudioSource>()) {
      source->clip = waiting.front().sound ? waiting.front().sound : bannerSound;
    }
    banner->Object().SetActive(true);
    TweenAnchoredY(*banner, shownY, slideTime).SetEase(engine::Ease::OutBack).SetUnscaled(true);
    // The wait covers the slide in as well: 0.35 + 3 = 3.35 seconds by default.
    co_await engine::RealSeconds{slideTime + stayTime};

    engine::Tween leaving = TweenAnchoredY(*banner, hiddenY, slideTime).SetEase(engine::Ease::InBack).SetUnscaled(true);
    while (leaving.IsActive()) co_await engine::NextFrame{};
    banner->Object().SetActive(false);
  }
}

}  // namespace TarvelonRunner
