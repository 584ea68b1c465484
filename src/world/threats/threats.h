#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/threats/threat.h"
#include "world/threats/threat_table.h"

namespace TarvelonRunner {

/// The game's eight threats, and those that the table adds. Each lives as long as the process; the table gives each
/// its set of chunks and its word.
struct Threats {
  static Threat& MINEFIELD_THREAT;
  static Threat& BEAR_TRAP_THREAT;
  static Threat& CHAINSAW_THREAT;
  static Threat& KNIGHT_THREAT;
  static Threat& HALF_GRAVITY_THREAT;
  static Threat& CHICKEN_STORM_THREAT;
  static Threat& ACID_RAIN_THREAT;
  static Threat& ANVIL_THREAT;

  /// Those of the table, in its order; the game's eight until a table is loaded.
  static const std::vector<Threat*>& ALL;

  /// Null for one that the table lacks.
  static Threat* WithHashtag(std::string_view hashtag);
  /// The names of ALL.
  static const std::vector<std::string>& Hashtags();
  /// The threat of the first word, by rank, that a viewer's type holds; null when it holds none.
  static Threat* SentAs(std::string_view type);

  /// Reports what makes a table unplayable, without looking at the content that it names.
  static void Check(const ThreatTable& table, const ThreatFault& fault);
  /// Throws a ContentError for a table that Check faults, and then changes nothing.
  static void Load(const ThreatTable& table);
  /// The game's eight as they are without a table.
  static void LoadOwn();
};

}  // namespace TarvelonRunner
