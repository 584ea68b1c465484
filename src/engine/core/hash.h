#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The one 32-bit string hash (FNV-1a) behind pool keys, character handles and text tokens.
constexpr int Hash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(hash);
}

}  // namespace engine
