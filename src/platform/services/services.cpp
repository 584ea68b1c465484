/*
 * Fills the engine with one client for each outside service, all reached later through
 * `engine::Use`, as is the server address that `StreamingAccount` builds its links from.
 */
#include "platform/services/services.h"

#include "engine/engine.h"
#include "platform/device.h"
#include "platform/services/advert_client.h"
#include "platform/services/analytics_client.h"
#include "platform/services/app_store.h"
#include "platform/services/backend_client.h"
#include "platform/services/games_platform.h"
#include "platform/services/notification_center.h"
#include "platform/services/share_sheet.h"
#include "platform/services/streaming_account.h"

namespace platform {

// Callers append paths that begin with a slash, such as "/watch", so every trailing slash goes
// first: "host//" becomes "host".
void InstallServices(engine::Engine& engine, std::string serverUrl) {
  while (serverUrl.ends_with('/')) serverUrl.pop_back();
  // Read up front because two clients keep their files in its state folder.
  const Device& device = engine::Use<Device>();

  engine.Install<ServerAddress>().url = std::move(serverUrl);
  engine.Install<BackendClient>();
  engine.Install<GamesPlatform>();
  engine.Install<StreamingAccount>();
  engine.Install<AdvertClient>();
  engine.Install<AppStore>(engine);
  engine.Install<ShareSheet>();
  engine.Install<AnalyticsClient>(device.stateFolder + "/analytics.jsonl");
  engine.Install<NotificationCenter>(device.stateFolder + "/notifications.json");
}

}  // namespace platform
