#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace platform {

/// What the game may know of the machine that it runs on. Tests and scenarios change the fields.
struct Device {
  /// With a `dataDirectory` every folder lies inside it; otherwise they follow the XDG conventions.
  explicit Device(const std::string& dataDirectory);

  std::string model;
  std::string operatingSystem;
  /// Two letters, such as "de".
  std::string language = "en";
  std::string appVersion;
  int systemMemoryMb = 0;
  /// Graphics here share the system's memory, or have enough of their own.
  int graphicsMemoryMb = 0;
  bool graphicsMultiThreaded = true;

  /// The user's own; each is created when something is first written to it.
  std::string dataFolder;
  std::string stateFolder;
  std::string cacheFolder;
  std::string picturesFolder;

  /// Radians per second about the screen's axes. Empty without a gyroscope, and at rest until `gyroscopeOn` is set.
  std::optional<engine::Vec3> rotationRate;
  bool gyroscopeOn = false;
  /// Hands an address to the browser; false when that fails.
  std::function<bool(const std::string&)> openUrl;
};

}  // namespace platform
