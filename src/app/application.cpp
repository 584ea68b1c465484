#include "app/application.h"

#include <malloc.h>

#include <cstdio>

#include "app/component_types.h"
#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/modules.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

using engine::Use;

constexpr int FIRST_SCENE = 0;
constexpr const char* DEBUG_AIDS_SCENE = "scenes/debug-aids";
// Pictures, and the device's copies of them, come and go with the scenes. A buffer this large or more is mapped on
// its own, so that what it held goes back to the system when it is freed; the allocator would otherwise raise this
// bound past the first large buffer freed, and keep the later ones in a heap that does not shrink.
constexpr int OWN_MAPPING_BYTES = 1 << 20;

std::string PackageDirectory(const Application::Options& options) {
  return options.packageDirectory.empty() ? (platform::ShareFolder() / "Android").string() : options.packageDirectory;
}

engine::Picture ReadIcon() {
  const engine::Package& package = Use<engine::Assets>().Open("app");
  return engine::Picture::FromPng(package.Read("icon.png"));
}

}  // namespace

Application::Application(const Options& options)
    : window(options.window), engine({.packageDirectory = PackageDirectory(options), .seed = options.seed}) {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
#endif
  engine::InstallModules(engine);
  RegisterGameComponents();

  Use<engine::Screen>() = {options.window.width, options.window.height};
  Use<engine::Graphics>().Attach();
  Use<engine::Graphics>().drawsEveryFrame = !options.window.headless;
  if (!(options.window.headless ? Use<engine::Audio>().OpenLoopback() : Use<engine::Audio>().OpenDevice())) {
    engine::LogWarning("There is no sound device; the game runs silent.");
  }

  auto& device = engine.Install<platform::Device>(options.dataDirectory);
  // The game asks for a gyroscope in its first frame, which may come before the first reading.
  if (window.HasGyroscope()) device.rotationRate.emplace();
  engine.Install<platform::StoredSettings>(device.dataFolder + "/settings.json");
  engine.Install<platform::Http>().waitsForAnswers = options.window.headless;
  platform::InstallServices(engine, options.serverUrl);

  Use<engine::World>().LoadScene(FIRST_SCENE);
  if (options.debugAids) Use<engine::World>().LoadScene(DEBUG_AIDS_SCENE);
}

void Application::Frame(double seconds) {
  engine.Frame(seconds);
  if (!engine.AbortReason().empty()) throw std::runtime_error(engine.AbortReason());
}

void Application::Run() {
  window.SetIcon(ReadIcon());
  for (double seconds = 0; !engine.QuitRequested(); seconds = window.Present()) {
    window.DeliverEvents(engine);
    Frame(seconds);
  }
}

bool ParseWindowSize(const std::string& text, platform::Window::Options& options) {
  constexpr int SMALLEST = 240, LARGEST = 8192;
  char beyond = 0;
  return std::sscanf(text.c_str(), "%5dx%5d%c", &options.width, &options.height, &beyond) == 2 &&
         std::min(options.width, options.height) >= SMALLEST && std::max(options.width, options.height) <= LARGEST;
}

}  // namespace TarvelonRunner
