#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/services.h"

namespace platform {

/// A kind of notification, and how a phone would announce it.
struct NotificationChannel {
  enum class Style { Silent, PopUp };
  enum class Visibility { Private, Public };

  std::string id;
  std::string name;
  std::string description;
  bool showsBadge = true;
  bool showsLights = false;
  bool vibrates = true;
  bool highPriority = false;
  Style style = Style::PopUp;
  Visibility visibility = Visibility::Public;
};

struct Notification {
  /// One without an id gets a free one.
  std::optional<int> id;
  std::string title;
  std::string body;
  /// The id of its channel.
  std::string group;
  std::int64_t deliveryTime = 0;  // UTC milliseconds
  std::string smallIcon;
  std::string largeIcon;
};

/// A schedule of local notifications that is kept across restarts. Each is delivered once, and never rescheduled.
class NotificationCenter : public engine::System {
 public:
  explicit NotificationCenter(std::filesystem::path file) : file(std::move(file)) {}
  ~NotificationCenter() override { SaveChanges(); }

  /// Reads the schedule. What fell due while the game was closed counts as delivered, with no event.
  void Initialize(std::vector<NotificationChannel> gameChannels);
  bool IsInitialized() const { return initialized && !fails; }

  /// Replaces a pending one of the same id. One of an unknown channel is dropped.
  void Schedule(Notification notification);
  void CancelAll();
  void Dismiss(int id);
  void DismissAll() { undismissed.clear(); }

  const std::vector<Notification>& Pending() const { return pending; }
  const std::vector<Notification>& Undismissed() const { return undismissed; }

  void OnFrameStart() override;
  void OnFrameEnd() override { SaveChanges(); }

  engine::Event<const Notification&> delivered;
  /// Makes the service unavailable.
  bool fails = false;

 private:
  void Load();
  void SaveChanges();
  /// Moves the first one that is due among the undismissed.
  std::optional<Notification> TakeDue();

  std::filesystem::path file;
  std::vector<NotificationChannel> channels;
  std::vector<Notification> pending;
  std::vector<Notification> undismissed;
  bool initialized = false;
  bool changed = false;
};

}  // namespace platform
