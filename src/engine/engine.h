#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/services.h"

namespace engine {

/// Owns the services, which everything reaches through `Use<T>()`, and runs the frames. One exists at a time.
///
/// It brings FrameClock, WallClock, RandomGenerator, Screen, Input, Assets, Layers, ComponentRegistry, World and
/// Scheduler; `InstallModules` (engine/modules.h) adds physics, drawing and the rest.
class Engine {
 public:
  /// The data asset that names the project's scenes and layers and holds each module's settings.
  static constexpr const char* PROJECT_ADDRESS = "project/settings";

  struct Options {
    /// The folder of the asset packages.
    std::string packageDirectory;
    std::uint64_t seed = 1;
    /// Takes the place of the asset at PROJECT_ADDRESS unless it is null.
    Json project;
  };

  /// Throws a ContentError when the project's settings cannot be read.
  explicit Engine(Options options);
  Engine(const Engine&) = delete;
  /// Unloads all scenes, then removes the services, last installed first.
  ~Engine();

  /// Makes a T the service `Use<As>()`, in place of any earlier one. If it is a System, it joins the frame.
  template <class As, class T = As, class... Args>
  T& Install(Args&&... args) {
    auto service = std::make_shared<T>(std::forward<Args>(args)...);
    installed.push_back({service, [previous = installedService<As>] { installedService<As> = previous; }});
    installedService<As> = service.get();
    if constexpr (std::derived_from<T, System>) systems.push_back(service.get());
    return *service;
  }

  const Json& Project() const { return project; }

  /// Runs one frame that stands for `realSeconds`. Throws a ContentError when a scene cannot be loaded.
  void Frame(double realSeconds);

  /// Tells the components, at the start of the next frame, that the app went to the background or came back.
  void ReportBackground(bool value) { backgroundReports.push_back(value); }
  bool InBackground() const { return inBackground; }

  /// Asks the main loop to end after this frame.
  void Quit() { quitRequested = true; }
  /// Ends the program with a message and a failure status, for what nothing can recover from.
  void Abort(std::string reason);
  bool QuitRequested() const { return quitRequested; }
  void CancelQuit() { quitRequested = !abortReason.empty(); }
  /// Empty unless `Abort` was called.
  const std::string& AbortReason() const { return abortReason; }

 private:
  /// Services in the order of installation, which go in reverse, also when the constructor fails half-way.
  struct Installed {
    std::shared_ptr<void> service;
    std::function<void()> withdraw;
  };
  struct InstalledList : std::vector<Installed> {
    ~InstalledList();
  };

  void DeliverInput();
  void RunPhysicsSteps();
  template <class... Args>
  void RunSystems(void (System::*phase)(Args...), Args... args);

  Json project;
  std::vector<System*> systems;
  InstalledList installed;
  std::vector<bool> backgroundReports;
  bool inBackground = false;
  bool quitRequested = false;
  std::string abortReason;
};

}  // namespace engine
