#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Fields;
}  // namespace engine

namespace TarvelonRunner {

/// Called with the place of a fault in the table of threats, as "minefield: chunks", and what is wrong there.
using ThreatFault = std::function<void(const std::string& place, const std::string& problem)>;

/// What a threat's own code does; any number of threats can be one chunk of their set, but each other kind of
/// behaviour belongs to one threat of the game's.
enum class ThreatBehaviour { ONE_CHUNK, HALF_GRAVITY, CHICKEN_STORM, ACID_RAIN, ANVIL };
constexpr std::string_view EnumNames(ThreatBehaviour) {
  return "one-chunk half-gravity chicken-storm acid-rain anvil";
}

/// How the viewers of a streamed run send a threat.
struct ThreatViewers {
  void Describe(engine::Fields& fields);
  /// What is wrong with the word and the label themselves.
  void Check(const std::string& place, const ThreatFault& fault) const;

  /// The type that their page sends. A type is the threat of the first word, by rank, that it holds.
  std::string word;
  int rank = 0;
  /// The words on the page's button, by language.
  std::map<std::string, std::string> label;
};

/// One threat of the table of threats.
struct ThreatEntry {
  void Describe(engine::Fields& fields);
  /// What is wrong with the entry taken alone. `place` names it.
  void Check(const std::string& place, const ThreatFault& fault) const;
  const std::string& IconName() const { return icon.empty() ? name : icon; }

  std::string name;
  /// The set of chunks laid while it lasts: environments/chunks/threat/CHUNKS.
  std::string chunks;
  /// The sprite of tweetdisplay/tweet-display that shows it, when it is not the one of its name.
  std::string icon;
  ThreatBehaviour behaviour = ThreatBehaviour::ONE_CHUNK;
  /// None for a threat that only comes by chance.
  std::optional<ThreatViewers> viewers;
};

/// The title data's "threats", in the order that a run draws them from.
using ThreatTable = std::vector<ThreatEntry>;

}  // namespace TarvelonRunner
