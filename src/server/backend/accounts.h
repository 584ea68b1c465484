#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/backend/call.h"

namespace server {

/// A secret that opens an account. Only its hash is ever stored.
struct Credential {
  /// From the argument "deviceId".
  static Credential Device(const Arguments& arguments);
  /// From the argument "customId".
  static Credential Custom(const Arguments& arguments);

  std::optional<std::string> FindAccount(Database& database) const;
  /// Takes it from any account that held it.
  void LinkTo(Database& database, const std::string& account) const;

  std::string_view kind;
  std::string hash;
};

struct Login {
  Player player;
  std::string ticket;
  bool newAccount;
};

/// Checks the argument "titleId", finds or makes the account and issues a ticket.
Login LogIn(Call& call, const Credential& credential, bool createAccount);

/// The holder of a ticket. Using a ticket keeps it from expiring.
Player Authenticate(Call& call, const std::string& ticket);

/// Logins, and the linking of devices and other ids.
void AddAccountRoutes(Router& router, const Services& services);

}  // namespace server
