#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace platform {
class NotificationCenter;
struct Notification;
}  // namespace platform

namespace TarvelonRunner {

/// Reminds the player of the coin box, and invites them back some hours after a run. Delivery times are instants
/// (UTC milliseconds), so a change of the time zone moves no reminder.
class Notifications : public engine::Component {
 public:
  static constexpr const char* GeneralChannel = "game_channel0";
  static constexpr const char* CoinBoxChannel = "coinbox_reminder_channel1";
  static constexpr const char* ReplayChannel = "replay_channel1";

  void Validate(engine::ContentCheck& check) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

  /// The player's setting, which is kept on the device. It has nothing to do with the component being enabled.
  bool Enabled() const;
  void SetEnabled(bool value);

  void ScheduleCoinBox(std::int64_t deliveryTime);
  void ScheduleReplay(std::int64_t deliveryTime, int index);
  /// Does nothing while notifications are off, or for a time that is not in the future.
  void Schedule(std::string title, std::string body, std::int64_t deliveryTime, const std::string& channelId,
                std::optional<int> id = {});
  void CancelAll();
  void OnRaceEnd();
  void OnNotificationDelivered(const platform::Notification& pending) { Dismiss(pending); }
  void Dismiss(const platform::Notification& pending);

 private:
  /// Null until the service is initialised.
  static platform::NotificationCenter* Manager();
  /// With the texts "<key>-title" and "<key>-body".
  void ScheduleText(const std::string& key, std::int64_t deliveryTime, const char* channelId, int id);
};

}  // namespace TarvelonRunner
