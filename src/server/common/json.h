#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace server {

using Json = nlohmann::ordered_json;

/// Never throws: bytes that are not UTF-8 are replaced.
inline std::string ToText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace server
