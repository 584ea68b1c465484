#include "foundation/settings/game.h"

#include <charconv>

#include "foundation/utils/collections.h"
#include "foundation/utils/utils.h"
#include "world/threats/threats.h"

namespace TarvelonRunner {
namespace {

using engine::ContentError;
using engine::Json;

/// Decimal text with "." whatever the locale; it may have white space around it, a sign and group separators.
double ParseNumber(std::string text) {
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  if (text.starts_with('+')) text.erase(0, 1);
  // A comma counts only before a group of three, so that "1,5" is refused instead of being read as 15.
  for (size_t comma; (comma = text.find(',')) != std::string::npos; text.erase(comma, 1)) {
    if (std::min(text.find_first_not_of("0123456789", comma + 1), text.size()) != comma + 4) break;
  }
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) throw ContentError("it is no number");
  return number;
}

/// Reads one key as a T, and lets `check` throw for a value that the game cannot use.
template <class T>
T Read(const TitleData& titleData, const std::string& key, void (*check)(const T&) = nullptr) {
  return engine::Within("title data \"" + key + "\"", [&] {
    if (!titleData.contains(key)) throw ContentError("it is missing");
    const std::string& text = titleData.at(key);
    T value{};
    if constexpr (std::is_same_v<T, std::string>) {
      value = text;
    } else {
      engine::ReadValue(value, std::is_arithmetic_v<T> ? Json(ParseNumber(text)) : Json::Parse(text),
                        engine::ReadContext::Tolerant());
    }
    if (check) check(value);
    return value;
  });
}

}  // namespace

void Game::ParseTitleData(const TitleData& titleData, bool notify) {
  const auto read = [&]<class T>(const char* key, T& setting) { setting = Read<T>(titleData, key); };
  read("charactersCatalogName", charactersCatalogName);
  read("mysteryBoxCost", mysteryBoxCost);
  read("regularTweetReward", regularTweetReward);
  read("appCardTweetReward", shareDeathReward);
  read("characterDefaultStrength", characterDefaultStrength);
  read("hoursBeforeShowingInterstitials", hoursBeforeShowingInterstitials);
  read("hoursToWaitForNotification", hoursToWaitForNotification);
  read("rateMinRunsCount", rateMinRunsCount);
  read("rateSuccessiveRunsCount", rateSuccessiveRunsCount);
  read("rateMilestoneRunsCount", rateMilestoneRunsCount);
  read("demoCharacterTimeInMinutes", demoCharacterTimeInMinutes);
  read("rareObjectsChance", rareObjectsChance);
  read("legendaryObjectsChance", legendaryObjectsChance);
  read("shieldSpeedMultiplier", shieldSpeedMultiplier);

  const auto scoreLists = Read<std::vector<std::map<std::string, int>>>(titleData, "randomGlobalHighScores");
  randomGlobalHighScores.clear();
  for (const auto& scores : scoreLists) {
    for (const auto& [name, score] : scores) randomGlobalHighScores[name] = score;
  }
  read("corpsesChances", corpsesChances);
  characterMissionsObjectives = Read<HashedMap<int>>(titleData, "characterMissionsObjectives");
  charactersBloodColor = Read<HashedMap<std::string>>(titleData, "charactersBloodColor");

  SetMovementInfo(titleData, notify);
  SetTerrainEnvironments(titleData);
  // A fault in the terrain's keys or chunks fails the whole title data: taking the rest as received would start a run
  // on a terrain that cannot be laid, where a failed connection can be tried again.
  SetTerrainInfo(titleData, notify);
  callToAction = Read<CallToActionData>(titleData, "callToAction", [](auto& data) { data.CheckInvariants(); });
}

void Game::SetMovementInfo(const TitleData& titleData, bool notify) {
  movementInfo = TarvelonRunner::MovementInfo(Read<MovementInfoData>(titleData, "movement", [](auto& data) {
    // The runner divides by their difference.
    if (data.initialSpeed == data.maxSpeed) throw ContentError("initialSpeed and maxSpeed must differ");
  }));
  if (notify) movementInfoListeners.Raise();
}

void Game::SetTerrainEnvironments(const TitleData& titleData) {
  const auto list = Read<TerrainEnvironmentDataList>(titleData, "environmentsData");
  environments.clear();
  for (const TerrainEnvironmentData& data : list.environments) {
    environments.emplace_back(StringUtils::ToLower(data.name), data);
  }
}

void Game::SetTerrainInfo(const TitleData& titleData, bool notify) {
  struct TerrainInfo info = {Read<float>(titleData, "terrainDifficultyFrequencyInMeters"),
                             Read<float>(titleData, "terrainMaxDifficultyInMeters"),
                             Read<float>(titleData, "terrainRestTimeInSeconds"),
                             Read<float>(titleData, "terrainThreatsFrequencyInMeters"),
                             Read<float>(titleData, "terrainThreatsFrequencyInMetersRunner"),
                             Read<float>(titleData, "terrainFirstThreatPositionInMeters"),
                             0,
                             Read<float>(titleData, "terrainChangeFrequencyInMeters"),
                             Read<std::map<std::string, float>>(titleData, "terrainChunksDifficulty")};
  // A back end that does not tune the viewers' first threat apart still gives the terrain all it needs: their runs
  // then take it where a runner's does.
  constexpr const char* VIEWERS_FIRST = "terrainFirstViewerThreatPositionInMeters";
  info.firstViewerThreatPositionInMeters =
      titleData.contains(VIEWERS_FIRST) ? Read<float>(titleData, VIEWERS_FIRST) : info.firstThreatsPositionInMeters;
  terrainInfo = info;
  // Loaded as soon as it is read, so that a fault in it is named as one of the title data's. A back end without a
  // table still gives the game its own eight threats.
  if (titleData.contains("threats")) {
    Read<ThreatTable>(titleData, "threats", Threats::Load);
  } else {
    Threats::LoadOwn();
  }
  LoadChunkTemplates();
  if (notify) terrainInfoListeners.Raise();
}

}  // namespace TarvelonRunner
