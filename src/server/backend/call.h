#pragma once

#include <functional>

#include "server/backend/player.h"
#include "server/backend/title.h"
#include "server/common/arguments.h"
#include "server/common/dice.h"
#include "server/common/rate_limit.h"
#include "server/common/router.h"
#include "server/store/database.h"

namespace server {

/// What the services share.
struct Services {
  Database& database;
  const Title& title;
  Dice& dice;
  std::function<Milliseconds()> clock;
  RateLimit& newAccounts;  // by the network that asks
};

/// One JSON request being served.
struct Call {
  Database& database;
  const Title& title;
  Dice& dice;
  Milliseconds now;
  Arguments arguments;
  RateLimit& newAccounts;
  std::string network;  // see AddressGroup
};

/// A request of a signed-in player.
struct PlayerCall : Call {
  Player player;
};

/// Adds a POST that needs no ticket. Its handler is one transaction, committed before the answer is sent.
void AddOpenRoute(Router& router, const Services& services, const std::string& path, Json (*handler)(Call&));

/// The same for a POST that needs a ticket.
void AddPlayerRoute(Router& router, const Services& services, const std::string& path, Json (*handler)(PlayerCall&));

}  // namespace server
