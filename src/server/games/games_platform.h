#pragma once

#include "server/backend/call.h"

namespace server {

/// Sign-in under a generated name, achievements and leaderboards.
void AddGamesPlatformRoutes(Router& router, const Services& services);

}  // namespace server
