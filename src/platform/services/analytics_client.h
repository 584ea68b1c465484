#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace platform {

/// Appends design events, as lines of JSON, to a file in the user's state folder. Nothing leaves the device. A full
/// file becomes "<file>.old", in place of the one before. Events that cannot be written are dropped.
class AnalyticsClient {
 public:
  explicit AnalyticsClient(std::filesystem::path file, std::uintmax_t maxBytes = 256 << 10)
      : file(std::move(file)), maxBytes(maxBytes) {}

  /// Harmless to repeat.
  void Initialize();
  void SendDesignEvent(const std::string& path, std::optional<float> value = {});
  const std::filesystem::path& File() const { return file; }

  /// Makes writing fail.
  bool fails = false;

 private:
  std::filesystem::path file;
  std::uintmax_t maxBytes;
  std::ofstream stream;
};

}  // namespace platform
