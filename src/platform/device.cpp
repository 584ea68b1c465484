/*
 * Collects the facts about the machine once, at construction, and settles where the game keeps its
 * files. Without a data directory, each folder comes from its XDG variable or a default below the
 * home folder; with one, the environment is not consulted for folders, so HOME may be unset.
 */
#include "platform/device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace platform {
namespace {

std::filesystem::path UserFolder(const char* variable, const char* belowHome) {
  // A relative or empty value is passed over, as the XDG rules ask, and the default below HOME is
  // used.
  if (const char* set = std::getenv(variable); set && *set == '/') return set;
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw std::runtime_error("HOME is not set; say where to keep files with --data-dir");
  return std::filesystem::path(home) / belowHome;
}

/// Desktops name this folder in the user's language, and say so in a file rather than in the environment.
std::filesystem::path PicturesFolder() {
  constexpr std::string_view ENTRY = "XDG_PICTURES_DIR=", HOME = "$HOME/";
  std::ifstream file(UserFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  std::string folder = "Pictures";
  for (std::string line; std::getline(file, line);) {
    // Reading through std::quoted strips the quotes. A missing file or entry leaves "Pictures",
    // and a later entry replaces an earlier one.
    if (line.starts_with(ENTRY)) std::istringstream(line.substr(ENTRY.size())) >> std::quoted(folder);
  }
  // "$HOME/Bilder" becomes "Bilder", which UserFolder then puts below the home folder.
  if (folder.starts_with(HOME)) folder.erase(0, HOME.size());
  // An absolute path replaces the home folder that it is appended to.
  return UserFolder("XDG_PICTURES_DIR", folder.c_str());
}

}  // namespace

Device::Device(const std::string& dataDirectory) : appVersion(TARVELON_VERSION) {
  if (utsname names; uname(&names) == 0) {
    model = names.machine;
    operatingSystem = std::string(names.sysname) + " " + names.release;
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales->language) language = locales->language;
    // SDL returns the whole list as one block, so a single free releases the strings too; the
    // language is copied before.
    SDL_free(locales);
  }
  graphicsMemoryMb = systemMemoryMb = SDL_GetSystemRAM();
  openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };

  if (dataDirectory.empty()) {
    dataFolder = UserFolder("XDG_DATA_HOME", ".local/share") / "tarvelon";
    stateFolder = UserFolder("XDG_STATE_HOME", ".local/state") / "tarvelon";
    cacheFolder = UserFolder("XDG_CACHE_HOME", ".cache") / "tarvelon";
    picturesFolder = PicturesFolder();
  } else {
    // Made absolute so that the folders stay the same if the working directory changes.
    dataFolder = std::filesystem::absolute(dataDirectory);
    stateFolder = dataFolder + "/state";
    cacheFolder = dataFolder + "/cache";
    picturesFolder = dataFolder + "/pictures";
  }
}

}  // namespace platform
