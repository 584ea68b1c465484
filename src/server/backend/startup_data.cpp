/*
 * Answers the requests for what a game needs at its start, from the loaded title and the caller's
 * own records. Title data and the catalog come from the title, except for high scores, which mix
 * in other players; the remaining three handlers report on the caller. None of them stores
 * anything itself, so they can be asked in any order and repeatedly. Tables nested in a set travel
 * as JSON text, which ToText makes.
 */
#include "server/backend/startup_data.h"

#include <algorithm>

#include "server/common/errors.h"

namespace server {
namespace {

constexpr std::int64_t BEST_SCORES_CONSIDERED = 500;
constexpr std::string_view STATISTICS[] = {counters::HIGH_SCORE, counters::RUNS, counters::AVERAGE_SCORE,
                                           counters::ACCUMULATED_SCORE, counters::DAILY_MISSION_PROGRESS};

/// As many scores as there are made-up ones, a real one of another player taking the place of each while they last.
Json RandomHighScores(PlayerCall& call) {
  std::vector<std::pair<std::string, std::int64_t>> real;
  Rows rows = call.database.Query(
      "SELECT accounts.name, value FROM counters JOIN accounts ON id = account "
      "WHERE counters.name = ? AND value > 0 AND account != ? ORDER BY value DESC, accounts.name LIMIT ?",
      counters::HIGH_SCORE, call.player.Id(), BEST_SCORES_CONSIDERED);
  while (rows.Next()) real.emplace_back(rows.Text(0), rows.Integer(1));

  Json scores = Json::array();
  // The entry is copied on purpose, since a real score may overwrite it and the loaded title must
  // stay as it is.
  for (auto score : call.title.madeUpScores) {
    if (!real.empty()) {
      // The drawn entry is swapped to the end and removed there, so no player is taken twice.
      // Drawing 0 from A, B, C leaves C, B to draw from and yields A. The upper end is one less
      // than the size because Between includes it.
      std::swap(real[call.dice.Between(0, std::ssize(real) - 1)], real.back());
      score = real.back();
      real.pop_back();
    }
    // Each score is an object of its own with the name as its key; in a single object, two players
    // of the same name would overwrite each other.
    scores.emplace_back()[score.first] = score.second;
  }
  return scores;
}

Json GetTitleData(PlayerCall& call) {
  // A copy, so the scores drawn for this caller go into this answer only.
  Json data = call.title.data;
  data["randomGlobalHighScores"] = ToText(RandomHighScores(call));
  return {{"data", data}};
}

Json GetCatalog(PlayerCall& call) {
  if (call.arguments.Text("catalogVersion") != call.title.catalogName) {
    throw ApiError(errors::NOT_FOUND, "There is no such catalog.");
  }
  Json items = Json::array();
  for (const CatalogCharacter& character : call.title.characters) {
    items.push_back({{"itemId", character.handle},
                     {"itemClass", character.kind + "Character"},
                     {"displayName", character.name},
                     {"description", character.description},
                     {"customData", ToText(character.multipliers)}});
  }
  return {{"items", items}};
}

Json GetReadOnlyData(PlayerCall& call) {
  const Player& player = call.player;
  Json missions = Json::object();
  for (const CatalogCharacter& character : call.title.characters) {
    // Missions without progress are left out, so a missing handle means 0.
    if (const auto progress = player.Get(counters::CharacterMission(character.handle))) {
      missions[character.handle] = progress;
    }
  }
  Json data = {
      {"TimeUntilNextReward", std::to_string(call.title.rewards.minutesBetweenCoinBoxes)},
      {"CurrentCharacter", player.CurrentCharacter()},
      {"twitchUsersKillCount", std::to_string(player.Get(counters::Kills(STREAMING_SERVICE)))},
      {"twitchUsersKillList", ToText(player.Victims(STREAMING_SERVICE))},
      {"CharacterMissionsProgresses", ToText(missions)},
  };
  for (const std::string_view time : {counters::LAST_COIN_BOX_TIME, counters::LAST_VIDEO_TIME}) {
    data[std::string(time)] = std::to_string(player.Get(time));
  }
  // Values in this set are text, so flags become the words "true" and "false", as numbers above go
  // through std::to_string.
  const auto addFlag = [&](std::string_view flag) { data[std::string(flag)] = player.Get(flag) ? "true" : "false"; };
  std::ranges::for_each(counters::TUTORIALS, addFlag);
  addFlag(counters::RATED);
  return {{"data", data}};
}

Json GetStatistics(PlayerCall& call) {
  const std::vector<std::string> names = call.arguments.Texts("names");
  Json statistics = Json::array();
  // Goes through the fixed list and not the requested names. A name outside it is thus passed
  // over, one asked for twice is answered once, and the order is that of the list.
  for (const std::string_view name : STATISTICS) {
    if (std::ranges::count(names, name) > 0) statistics.push_back({{"name", name}, {"value", call.player.Get(name)}});
  }
  return {{"statistics", statistics}};
}

Json GetInventory(PlayerCall& call) {
  Json items = Json::array();
  for (const HeldCharacter& held : call.player.Characters(call.now)) {
    items.push_back({{"itemId", held.handle}});
    // Only a trial has an "expiration"; a character held for good comes without the key.
    if (held.trialEnd) items.back()["expiration"] = *held.trialEnd;
  }
  return {{"currencies", {{"TC", call.player.Get(counters::COINS)}}}, {"items", items}};
}

}  // namespace

void AddStartupDataRoutes(Router& router, const Services& services) {
  AddPlayerRoute(router, services, "/client/titleData", GetTitleData);
  AddPlayerRoute(router, services, "/client/catalog", GetCatalog);
  AddPlayerRoute(router, services, "/client/readOnlyData", GetReadOnlyData);
  AddPlayerRoute(router, services, "/client/statistics", GetStatistics);
  AddPlayerRoute(router, services, "/client/inventory", GetInventory);
}

}  // namespace server
