#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace platform {

/// Where the back end, the games platform and the streaming mode are served.
struct ServerAddress {
  /// Without a trailing slash.
  std::string url;
};

/// Installs the clients of the outside services, and the stand-ins for those that only a phone has. Device,
/// StoredSettings and Http must be there already.
void InstallServices(engine::Engine& engine, std::string serverUrl);

}  // namespace platform
