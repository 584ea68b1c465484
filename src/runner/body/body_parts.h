#pragma once

#include <string_view>

namespace TarvelonRunner {

/// The numbers of a character's nine parts, which index every per-part list.
struct BodyParts {
  enum : int {
    UPPER_HEAD,
    LOWER_HEAD,
    UPPER_TORSO,
    MID_TORSO,
    LOWER_TORSO,
    LEFT_ARM,
    RIGHT_ARM,
    LEFT_LEG,
    RIGHT_LEG,
    COUNT
  };
};

enum class BurnTypes { FIRE, ACID };

constexpr std::string_view EnumNames(BurnTypes) {
  return "fire acid";
}

}  // namespace TarvelonRunner
