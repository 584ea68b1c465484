/*
 * Parses the peer as IPv6 and writes it as a grouping key; text that does not parse so, such as
 * plain IPv4, comes back unchanged.
 */
#include "server/common/address.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <array>

namespace server {

std::string AddressGroup(const std::string& peer) {
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(AF_INET6, peer.c_str(), bytes.data()) != 1) return peer;
  constexpr std::array<unsigned char, 12> IPV4_MAPPED = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::equal(IPV4_MAPPED.begin(), IPV4_MAPPED.end(), bytes.begin())) {
    return fmt::format("{}.{}.{}.{}", bytes[12], bytes[13], bytes[14], bytes[15]);
  }
  return fmt::format("{:02x}{:02x}:{:02x}{:02x}:{:02x}{:02x}:{:02x}{:02x}::/64", bytes[0], bytes[1], bytes[2], bytes[3],
                     bytes[4], bytes[5], bytes[6], bytes[7]);
}

}  // namespace server
