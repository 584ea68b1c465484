#pragma once

#include <string>
#include <string_view>

namespace server {

/// `bytes` unpredictable bytes in hexadecimal.
std::string RandomToken(std::size_t bytes);

/// What is kept in place of a ticket, a device id or a channel id. These are long random values, not
/// passwords, so a fast unsalted hash is enough and lets them be looked up.
std::string HashSecret(std::string_view secret);

}  // namespace server
