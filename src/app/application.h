#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/window.h"

namespace TarvelonRunner {

/// The game put together: window, engine, platform services and the first scene. The game's main, the scenario driver
/// and the benchmark all run this.
class Application {
 public:
  struct Options {
    platform::Window::Options window{.title = "Tarvelon Runner"};
    /// Empty: the user's XDG folders.
    std::string dataDirectory;
    std::string serverUrl;
    /// Empty: the installed packages.
    std::string packageDirectory;
    std::uint64_t seed = 1;
    /// Loads the scene of the debugging aids beside the game's own.
    bool debugAids = false;
  };

  /// Throws an exception whose message is meant for the user.
  explicit Application(const Options& options);

  engine::Engine& GetEngine() { return engine; }
  /// Throws when the game cannot go on.
  void Frame(double seconds);
  /// Plays in the window until it is closed.
  void Run();

 private:
  platform::Window window;
  engine::Engine engine;
};

/// Reads "WxH" into the options. False when it is no sensible size.
bool ParseWindowSize(const std::string& text, platform::Window::Options& options);

}  // namespace TarvelonRunner
