#pragma once

#include <array>

#include "world/threats/threat.h"

namespace TarvelonRunner {

/// The eight threats, which live as long as the process.
struct Threats {
  static Threat& MINEFIELD_THREAT;
  static Threat& BEAR_TRAP_THREAT;
  static Threat& CHAINSAW_THREAT;
  static Threat& KNIGHT_THREAT;
  static Threat& HALF_GRAVITY_THREAT;
  static Threat& CHICKEN_STORM_THREAT;
  static Threat& ACID_RAIN_THREAT;
  static Threat& ANVIL_THREAT;

  static const std::array<Threat*, 8> ALL;

  /// Null for an unknown one.
  static Threat* WithHashtag(std::string_view hashtag);
};

}  // namespace TarvelonRunner
