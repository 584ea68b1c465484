#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/settings/call_to_action_data.h"
#include "foundation/settings/character.h"
#include "foundation/settings/movement_info.h"
#include "foundation/settings/terrain_info.h"
#include "foundation/utils/collections.h"

namespace engine {
class ObjectTemplate;
}

namespace TarvelonRunner {

/// From key to text, as the back end sends it.
using TitleData = std::map<std::string, std::string>;

struct CatalogItem {
  std::string itemId;
  std::string itemClass;
  std::string displayName;
  std::string description;
  /// JSON; may be empty.
  std::string customData;
};

/// The game's settings, parsed from the back end's title data, and its roster, built from the catalog.
class Game : public engine::Component {
 public:
  static constexpr int BUILD_NUMBER = 37;
  using ChunkTemplates = std::vector<engine::Asset<engine::ObjectTemplate>>;

  /// Every key is required. Throws a ContentError that names the first that is missing, malformed or unusable.
  void ParseTitleData(const TitleData& titleData, bool notify);
  /// Throws a ContentError for a malformed item, and for a catalog without a usable character.
  void SetCharacters(const std::vector<CatalogItem>& catalog, bool notify);

  const std::string& CharactersCatalogName() const { return charactersCatalogName; }
  int MysteryBoxCost() const { return mysteryBoxCost; }
  int RegularTweetReward() const { return regularTweetReward; }
  int ShareDeathReward() const { return shareDeathReward; }
  float CharacterDefaultStrength() const { return characterDefaultStrength; }
  int HoursBeforeShowingInterstitials() const { return hoursBeforeShowingInterstitials; }
  const std::vector<int>& HoursToWaitForNotification() const { return hoursToWaitForNotification; }
  int RateMinRunsCount() const { return rateMinRunsCount; }
  int RateSuccessiveRunsCount() const { return rateSuccessiveRunsCount; }
  int RateMilestoneRunsCount() const { return rateMilestoneRunsCount; }
  int DemoCharacterTimeInMinutes() const { return demoCharacterTimeInMinutes; }
  float RareObjectsChance() const { return rareObjectsChance; }
  float LegendaryObjectsChance() const { return legendaryObjectsChance; }
  float ShieldSpeedMultiplier() const { return shieldSpeedMultiplier; }
  ImmutableDictionary<std::string, int> RandomGlobalHighScores() const { return randomGlobalHighScores; }
  float CorpsesChances() const { return corpsesChances; }
  /// These two are keyed by handle hash.
  ImmutableDictionary<int, int> CharacterMissionsObjectives() const { return characterMissionsObjectives; }
  ImmutableDictionary<int, std::string> CharactersBloodColor() const { return charactersBloodColor; }
  bool HasCharacterMission(int handlerHash) const { return characterMissionsObjectives.contains(handlerHash); }
  const class MovementInfo& MovementInfo() const { return movementInfo; }
  const std::vector<TerrainEnvironment>& Environments() const { return environments; }
  const struct TerrainInfo& TerrainInfo() const { return terrainInfo; }
  const CallToActionData& CallToAction() const { return callToAction; }
  /// Those of the table of threats, which the title data holds.
  const std::vector<std::string>& ThreatHashtags() const;

  /// By handle hash. A Character stays valid for the life of the app, also when the roster is replaced.
  ImmutableDictionary<int, const Character*> Characters() const { return characters; }
  /// In display order: by kind, with the default character first.
  const std::vector<int>& CharactersHandlersHashes() const { return charactersHandlersHashes; }
  /// -1 for an unknown name.
  static int GetKind(const std::string& kindName);
  static constexpr int GetCommonKind() { return 0; }
  static constexpr int GetRareKind() { return 1; }
  static constexpr int GetLegendaryKind() { return 2; }
  static constexpr int GetSpecialKind() { return 3; }
  /// In the player's language; empty for an unknown kind.
  static std::string GetKindName(int kind);

  ChunkTemplates initialChunks, easyChunks, mediumChunks, hardChunks, restChunks, billboardChunks;
  /// By the hash of a threat's chunk set.
  std::map<int, ChunkTemplates> threatChunks;

  engine::Event<> movementInfoListeners;
  engine::Event<> terrainInfoListeners;
  engine::Event<> charactersListeners;

 private:
  void SetMovementInfo(const TitleData& titleData, bool notify);
  void SetTerrainEnvironments(const TitleData& titleData);
  void SetTerrainInfo(const TitleData& titleData, bool notify);
  /// Throws a ContentError when a set is missing or empty.
  void LoadChunkTemplates();

  std::string charactersCatalogName;
  int mysteryBoxCost = 0;
  int regularTweetReward = 0;
  int shareDeathReward = 0;
  float characterDefaultStrength = 0;
  int hoursBeforeShowingInterstitials = 0;
  std::vector<int> hoursToWaitForNotification;
  int rateMinRunsCount = 0;
  int rateSuccessiveRunsCount = 0;
  int rateMilestoneRunsCount = 0;
  int demoCharacterTimeInMinutes = 0;
  float rareObjectsChance = 0;
  float legendaryObjectsChance = 0;
  float shieldSpeedMultiplier = 0;
  std::map<std::string, int> randomGlobalHighScores;
  float corpsesChances = 0;
  std::map<int, int> characterMissionsObjectives;
  std::map<int, std::string> charactersBloodColor;
  class MovementInfo movementInfo;
  std::vector<TerrainEnvironment> environments;
  struct TerrainInfo terrainInfo;
  CallToActionData callToAction;

  std::deque<Character> everyCharacter;
  std::map<int, const Character*> characters;
  std::vector<int> charactersHandlersHashes;
};

}  // namespace TarvelonRunner
