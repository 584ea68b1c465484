#pragma once

#include <filesystem>

namespace server {

class Router;

/// Serves the viewers' pages at /watch and /watch/NAME, and their files under /static/. The files are read
/// once, here, so that no path from outside ever reaches the disk. Throws StartError.
void AddWatchPages(Router& router, const std::filesystem::path& folder);

}  // namespace server
