/*
 * Holds the pending notifications in memory, moves each to the undismissed ones when the wall
 * clock reaches its time, and keeps a copy of the pending ones in a file. `Initialize` has to come
 * first, since `Schedule` checks against its channels and frames deliver nothing before it.
 * Changes only set `changed`; the file is written at the end of the frame or on destruction, so
 * many changes in one frame cost one write. The undismissed ones are not saved.
 */
#include "platform/services/notification_center.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "platform/files.h"

namespace platform {
namespace {

using engine::Json;

// The text fields and their keys in the file. Loading and saving both walk this table, so they
// cannot disagree on a name.
constexpr std::pair<const char*, std::string Notification::*> TEXTS[] = {
    {"title", &Notification::title},         {"body", &Notification::body},           {"group", &Notification::group},
    {"smallIcon", &Notification::smallIcon}, {"largeIcon", &Notification::largeIcon},
};

}  // namespace

void NotificationCenter::Initialize(std::vector<NotificationChannel> gameChannels) {
  channels = std::move(gameChannels);
  // A repeated call replaces the channels only. Reading the file again would add its entries a
  // second time.
  if (std::exchange(initialized, true)) return;
  Load();
  // Emptied here, before a frame can raise `delivered` for what fell due earlier.
  while (TakeDue()) {
  }
}

void NotificationCenter::Schedule(Notification notification) {
  if (std::ranges::count(channels, notification.group, &NotificationChannel::id) == 0) {
    return engine::LogWarning("There is no notification channel \"{}\".", notification.group);
  }
  // Ids of our own choosing are negative, so that none of the game's can replace them.
  for (int id = -1; !notification.id; --id) {
    // With -1 and -2 pending, the third round settles on -3, and the id that is now set ends the
    // loop.
    if (std::ranges::count(pending, id, &Notification::id) == 0) notification.id = id;
  }
  std::erase_if(pending, [&](const Notification& other) { return other.id == notification.id; });
  pending.push_back(std::move(notification));
  changed = true;
}

void NotificationCenter::CancelAll() {
  pending.clear();
  changed = true;
}

void NotificationCenter::Dismiss(int id) {
  std::erase_if(undismissed, [&](const Notification& other) { return other.id == id; });
}

void NotificationCenter::OnFrameStart() {
  // While the service is unavailable, due notifications stay pending, and they are delivered once
  // it is back.
  if (!IsInitialized()) return;
  while (const std::optional<Notification> due = TakeDue()) engine::Guarded(nullptr, [&] { delivered.Raise(*due); });
}

std::optional<Notification> NotificationCenter::TakeDue() {
  // Taking the earliest first delivers several due ones in the order of their times.
  const auto first = std::ranges::min_element(pending, {}, &Notification::deliveryTime);
  if (first == pending.end() || first->deliveryTime > engine::Use<engine::WallClock>().UtcMillis()) return {};
  undismissed.push_back(std::move(*first));
  pending.erase(first);
  changed = true;
  // The caller gets a copy, which stays valid if a handler of `delivered` dismisses this
  // notification.
  return undismissed.back();
}

void NotificationCenter::Load() {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return;
  try {
    const Json saved = Json::Parse(*text);
    for (const Json& entry : saved.Items()) {
      Notification notification{.id = entry.At("id").AsInt(), .deliveryTime = entry.At("deliveryTime").AsInt64()};
      for (const auto& [key, field] : TEXTS) notification.*field = entry.At(key).AsString();
      // Added one at a time, so the entries read before a damaged one are kept.
      pending.push_back(std::move(notification));
    }
  } catch (const engine::ContentError& error) {
    // The game schedules its reminders again by itself.
    engine::LogWarning("{} is damaged: {}", file.string(), error.what());
  }
}

void NotificationCenter::SaveChanges() {
  // Cleared before writing, so a failed write is not repeated every frame but waits for the next
  // change.
  if (!std::exchange(changed, false)) return;
  Json saved = Json::Array();
  for (const Notification& notification : pending) {
    Json entry = Json::Object({{"id", *notification.id}, {"deliveryTime", notification.deliveryTime}});
    for (const auto& [key, field] : TEXTS) entry.Set(key, notification.*field);
    saved.Items().push_back(std::move(entry));
  }
  try {
    MakePrivateFolder(file.parent_path());
    ReplaceFile(file, saved.Dump(2));
  } catch (const std::runtime_error& error) {
    engine::LogWarning("The reminders cannot be kept: {}", error.what());
  }
}

}  // namespace platform
