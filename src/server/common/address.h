#pragma once

#include <string>

namespace server {

/// The network behind a request's address, which the limits of each address count: an IPv4 address itself, and the
/// first 64 bits of an IPv6 one, since a household is given at least that many and may use any address among them.
std::string AddressGroup(const std::string& peer);

}  // namespace server
