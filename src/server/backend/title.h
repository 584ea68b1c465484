#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/common/json.h"

namespace server {

struct CatalogCharacter {
  std::string handle;
  std::string name;
  std::string description;
  std::string kind;
  Json multipliers;
  std::string bloodColor;
  std::int64_t missionObjective = 0;  // 0: no mission
  bool comingSoon = false;            // can be won, but not chosen in the selector
};

/// Both ends included.
struct Range {
  std::int64_t min = 0;
  std::int64_t max = 0;
};

struct Rewards {
  Range coinBox, video, chest, share, rate;
  std::int64_t coinsPerKill = 0;
  std::int64_t minutesBetweenCoinBoxes = 0;
  std::map<std::string, double> mysteryBoxWeights;  // by kind
  std::vector<std::string> mysteryBoxLast;          // handles that come only when no other is left, in order
};

/// What a daily mission asks of the player's collection.
enum class MissionCondition { NONE, OWNED_CHARACTER, OWNED_KIND, LOCKED_CHARACTERS };

struct MissionTemplate {
  std::string name;
  std::string description;
  MissionCondition condition = MissionCondition::NONE;
  std::vector<std::int64_t> objectives;
  std::int64_t reward = 0;
};

struct Achievement {
  std::int64_t steps = 1;
  bool hidden = false;
};

/// A threat that viewers may send, from the table of threats.
struct ThreatKind {
  std::string type;  // what the viewers' page sends, which the game reads the threat from
  std::string icon;  // its sprite on the game's banner
  Json label;        // the button's words, by language
};

/// The contents of assets/title/: everything that the back end hands out or decides by.
struct Title {
  /// Throws StartError, naming the file, for one that is missing or makes no sense.
  static Title Load(const std::filesystem::path& folder, const std::string& patch);

  const CatalogCharacter* FindCharacter(const std::string& handle) const;

  std::map<std::string, std::string> data;  // as the game reads it, but for the high scores
  std::int64_t mysteryBoxCost = 0;
  std::int64_t trialMinutes = 0;

  std::string catalogName;
  std::string firstCharacter;
  std::string secretCharacter;  // granted for completing every character mission
  std::vector<CatalogCharacter> characters;

  Rewards rewards;
  std::map<std::string, MissionTemplate> dailyMissions;  // by type

  std::vector<std::pair<std::string, Achievement>> achievements;  // by id, in the order of their screen
  std::vector<std::string> leaderboards;

  std::vector<ThreatKind> threatKinds;  // in the order of the table

  std::vector<std::string> nameAdjectives;
  std::vector<std::string> nameNouns;
  std::vector<std::pair<std::string, std::int64_t>> madeUpScores;
};

}  // namespace server
