/*
 * Schedules the coin box reminder and, after a race, one invitation for each configured waiting
 * time. The text keys are turned into localised titles and bodies, and every request ends in
 * Schedule, which drops it while notifications are off, before OnStart has initialised the
 * service, or when its time has passed. Ids are fixed by purpose: 0 for the coin box, 1 and up for
 * the invitations.
 */
#include "online/social/notifications.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/content_check.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "platform/services/notification_center.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

using engine::Use;
using platform::NotificationCenter;

constexpr const char* ENABLED_KEY = "notifications";
constexpr const char* COIN_BOX_TEXT = "coinBox";
constexpr int COIN_BOX_ID = 0;
// Variants count from 0, so 5 stands for comeBack-0 to comeBack-4. Validate demands the texts of
// each, so a higher number needs new texts first.
constexpr int COME_BACK_VARIANTS = 5;
constexpr double MILLIS_PER_HOUR = 3'600'000;

std::string ComeBackText(int variant) {
  return "comeBack-" + std::to_string(variant);
}

std::int64_t Now() {
  return Use<engine::WallClock>().UtcMillis();
}

}  // namespace

void Notifications::Validate(engine::ContentCheck& check) {
  std::vector<std::string> texts{COIN_BOX_TEXT};
  for (int variant = 0; variant < COME_BACK_VARIANTS; ++variant) texts.push_back(ComeBackText(variant));
  for (const std::string& text : texts) {
    // One coin box text and five variants, each with a title and a body, make 12 keys to check.
    for (const char* part : {"-title", "-body"}) check.Require("texts", "text", "local-notifications/" + text + part);
  }
}

void Notifications::OnEnable() {
  Tarvelon::Session()->raceEndedListeners.Add(this, &Notifications::OnRaceEnd);
  Use<NotificationCenter>().delivered.Add(this, &Notifications::OnNotificationDelivered);
}

void Notifications::OnStart() {
  // Until this has run Manager() gives null, and scheduling or cancelling does nothing.
  Use<NotificationCenter>().Initialize({
      {GeneralChannel, "Default Game Channel", "Generic notifications"},
      {CoinBoxChannel, "Coin Box Reminder Channel", "Coin Box Reminder notifications"},
      {ReplayChannel, "Replay Channel", "Replay Invitation notifications"},
  });
  Use<NotificationCenter>().DismissAll();
}

void Notifications::OnDisable() {
  // The session may be gone before this component is, hence the test.
  if (Tarvelon::Session()) Tarvelon::Session()->raceEndedListeners.RemoveAll(this);
  Use<NotificationCenter>().delivered.RemoveAll(this);
}

NotificationCenter* Notifications::Manager() {
  NotificationCenter& center = Use<NotificationCenter>();
  return center.IsInitialized() ? &center : nullptr;
}

bool Notifications::Enabled() const {
  // A device with no stored value counts as switched on.
  return Use<platform::StoredSettings>().GetInt(ENABLED_KEY, 1) > 0;
}

void Notifications::SetEnabled(bool value) {
  // Stored before anything is scheduled, since Schedule reads the setting back through Enabled()
  // and would drop the requests below.
  Use<platform::StoredSettings>().SetInt(ENABLED_KEY, value ? 1 : 0);
  if (!value) return CancelAll();
  // Switching off cancelled everything, so both kinds are scheduled anew. A reward time that has
  // already passed is dropped in Schedule.
  ScheduleCoinBox(Tarvelon::Player()->NextRewardTime());
  OnRaceEnd();
}

void Notifications::OnRaceEnd() {
  int index = 0;
  // A wait of 2 hours, for example, becomes now + 7,200,000 milliseconds. The index follows the
  // order of the configured waits, from 0.
  for (const auto hours : Tarvelon::Game()->HoursToWaitForNotification()) {
    ScheduleReplay(Now() + static_cast<std::int64_t>(hours * MILLIS_PER_HOUR), index++);
  }
}

void Notifications::ScheduleCoinBox(std::int64_t deliveryTime) {
  ScheduleText(COIN_BOX_TEXT, deliveryTime, CoinBoxChannel, COIN_BOX_ID);
}

void Notifications::ScheduleReplay(std::int64_t deliveryTime, int index) {
  // The shift by one keeps invitations clear of the coin box's id 0: index 0 gets id 1, index 1
  // gets id 2. The text is drawn at random for each invitation.
  ScheduleText(ComeBackText(engine::Random().Range(0, COME_BACK_VARIANTS)), deliveryTime, ReplayChannel, index + 1);
}

void Notifications::ScheduleText(const std::string& key, std::int64_t deliveryTime, const char* channelId, int id) {
  const I18NBundle& texts = Tarvelon::I18N()->LocalNotifications();
  Schedule(texts.Get(key + "-title"), texts.Get(key + "-body"), deliveryTime, channelId, id);
}

void Notifications::Schedule(std::string title, std::string body, std::int64_t deliveryTime,
                             const std::string& channelId, std::optional<int> id) {
  if (!Enabled() || !Manager() || deliveryTime <= Now()) return;
  // An empty channel falls back to the general one, and a missing id is passed on as missing.
  Manager()->Schedule({.id = id,
                       .title = std::move(title),
                       .body = std::move(body),
                       .group = channelId.empty() ? GeneralChannel : channelId,
                       .deliveryTime = deliveryTime,
                       .smallIcon = "small_icon",
                       .largeIcon = "large_icon"});
}

void Notifications::CancelAll() {
  if (Manager()) Manager()->CancelAll();
}

void Notifications::Dismiss(const platform::Notification& pending) {
  // Without an id there is nothing to name the notification by, so it is left alone.
  if (Manager() && pending.id) Manager()->Dismiss(*pending.id);
}

}  // namespace TarvelonRunner
