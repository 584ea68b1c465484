#pragma once

#include "server/backend/call.h"

namespace server {

/// The five sets that the game pulls when it connects: title data, catalog, read-only data, statistics, inventory.
void AddStartupDataRoutes(Router& router, const Services& services);

}  // namespace server
