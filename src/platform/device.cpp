#include "platform/device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace platform {
namespace {

std::filesystem::path UserFolder(const char* variable, const char* belowHome) {
  if (const char* set = std::getenv(variable); set && *set == '/') return set;
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw std::runtime_error("HOME is not set; say where to keep files with --data-dir");
  return std::filesystem::path(home) / belowHome;
}

}  // namespace

Device::Device(const std::string& dataDirectory) : appVersion(TARVELON_VERSION) {
  if (utsname names; uname(&names) == 0) {
    model = names.machine;
    operatingSystem = std::string(names.sysname) + " " + names.release;
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales->language) language = locales->language;
    SDL_free(locales);
  }
  graphicsMemoryMb = systemMemoryMb = SDL_GetSystemRAM();
  openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };

  if (dataDirectory.empty()) {
    dataFolder = UserFolder("XDG_DATA_HOME", ".local/share") / "tarvelon";
    stateFolder = UserFolder("XDG_STATE_HOME", ".local/state") / "tarvelon";
    cacheFolder = UserFolder("XDG_CACHE_HOME", ".cache") / "tarvelon";
    picturesFolder = UserFolder("XDG_PICTURES_DIR", "Pictures");
  } else {
    dataFolder = std::filesystem::absolute(dataDirectory);
    stateFolder = dataFolder + "/state";
    cacheFolder = dataFolder + "/cache";
    picturesFolder = dataFolder + "/pictures";
  }
}

}  // namespace platform
