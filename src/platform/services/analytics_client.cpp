#include "platform/services/analytics_client.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "platform/files.h"

namespace platform {

void AnalyticsClient::Initialize() {
  if (stream.is_open()) return;
  try {
    MakePrivateFolder(file.parent_path());
    stream.open(file, std::ios::app | std::ios::ate);
  } catch (const std::runtime_error& error) {
    engine::LogInfo("Analytics: {}", error.what());
  }
}

void AnalyticsClient::SendDesignEvent(const std::string& path, std::optional<float> value) {
  if (fails) return;
  engine::Json event = engine::Json::Object({{"time", engine::Use<engine::WallClock>().UtcMillis()}, {"event", path}});
  if (value) event.Set("value", *value);
  const std::string line = event.Dump() + "\n";

  Initialize();
  if (stream && static_cast<std::uintmax_t>(stream.tellp()) + line.size() > maxBytes) {
    stream.close();
    std::error_code failed;
    std::filesystem::rename(file, file.string() + ".old", failed);
    if (failed) return;
    Initialize();
  }
  const std::streamoff before = stream.tellp();
  stream << line << std::flush;
  if (!stream) {
    // A full disk may have taken part of the line, which would spoil the next one. The file loses that part, and is
    // opened again for the next event, when there may be room.
    stream.close();
    std::error_code ignored;
    if (before >= 0) std::filesystem::resize_file(file, static_cast<std::uintmax_t>(before), ignored);
  }
}

}  // namespace platform
