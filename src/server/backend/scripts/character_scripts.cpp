// The scripts by which characters are won, tried, chosen and their missions counted.

#include <algorithm>

#include "server/backend/scripts/scripts.h"
#include "server/common/errors.h"

namespace server {
namespace {

// The reference points into the title's catalog and not into the request, so callers may hold on
// to the handle while they serve the call.
const CatalogCharacter& ReadCharacter(const Call& call, const char* key) {
  const CatalogCharacter* character = call.title.FindCharacter(call.arguments.Text(key));
  if (!character) throw ApiError(errors::INVALID_PARAMETERS, std::string("\"") + key + "\" is not in the catalog.");
  return *character;
}

// Draws among the characters that the player does not own, leaving those in mysteryBoxLast until
// nothing else is locked. A character on trial still counts as locked and can be drawn.
std::string DrawLockedCharacter(PlayerCall& call) {
  const Rewards& rewards = call.title.rewards;
  std::vector<std::string> handles;
  std::vector<double> weights;
  for (const CatalogCharacter& character : call.title.characters) {
    if (call.player.Owns(character.handle) || std::ranges::count(rewards.mysteryBoxLast, character.handle)) continue;
    handles.push_back(character.handle);
    // Handles and weights must stay in step, because the index drawn from the weights picks the
    // handle.
    weights.push_back(rewards.mysteryBoxWeights.at(character.kind));
  }
  if (!handles.empty()) return handles[call.dice.Weighted(weights)];

  // No dice here: the held-back characters come in the order of their list.
  for (const std::string& handle : rewards.mysteryBoxLast) {
    if (!call.player.Owns(handle)) return handle;
  }
  throw Refusal("NothingLeft", "Every character is unlocked.");
}

Json BuyMysteryBox(PlayerCall& call) {
  // Checked first because Add would let the balance fall below zero.
  if (call.player.Get(counters::COINS) < call.title.mysteryBoxCost) {
    throw Refusal("NotEnoughCoins", "There are not enough coins for a mystery box.");
  }
  // The draw comes before the charge, so a player with nothing left to win is refused before any
  // coins are taken.
  const std::string handle = DrawLockedCharacter(call);
  call.player.Grant(handle);
  return {{"ItemId", handle}, {"newTweetCoinAmount", call.player.Add(counters::COINS, -call.title.mysteryBoxCost)}};
}

Json StartTrial(PlayerCall& call) {
  const std::string& handle = ReadCharacter(call, "handler").handle;
  SpendVideo(call.player);
  if (call.player.Owns(handle)) throw Refusal("AlreadyOwned", "That character is unlocked already.");
  if (handle == call.title.secretCharacter) throw Refusal("NoTrial", "That character cannot be tried.");
  // The end is a point in time, not a duration: a trial of 10 minutes started at 12:00 is stored
  // and answered as 12:10.
  const Milliseconds end = call.now + call.title.trialMinutes * MINUTE;
  call.player.StartTrial(handle, end);
  return {{"handler", handle}, {"time", end}};
}

Json SetCurrentCharacter(PlayerCall& call) {
  const std::string& handle = ReadCharacter(call, "handler").handle;
  // A running trial does not count as owning, so it is refused here too.
  if (!call.player.Owns(handle)) throw Refusal("NotOwned", "That character is locked.");
  call.player.SetCurrentCharacter(handle);
  return {{"handler", handle}};
}

/// The character need not be owned: a trial may have ended during the run that is being reported.
Json AddMissionProgress(PlayerCall& call) {
  const CatalogCharacter& character = ReadCharacter(call, "character");
  const std::int64_t steps = call.arguments.Count("progress", MAX_RUN_COUNT);
  if (character.missionObjective == 0) throw Refusal("NoMission", "That character has no mission.");
  const std::string counter = counters::CharacterMission(character.handle);
  // Progress stops at the objective: 95 plus 10 towards 100 gives 100. Raise keeps a saved value
  // from falling, so a counter at 120 stays there if the objective is now 100.
  call.player.Raise(counter, std::min(call.player.Get(counter) + steps, character.missionObjective));
  GrantSecretCharacterIfEarned(call);
  return {{"progress", call.player.Get(counter)}};
}

constexpr Script SCRIPTS[] = {
    {"OnClaimMisteryBox", BuyMysteryBox},
    {"StartCharacterDemo", StartTrial},
    {"SetCurrentCharacter", SetCurrentCharacter},
    {"OnCharacterMissionProgress", AddMissionProgress},
};

}  // namespace

std::span<const Script> CharacterScripts() {
  return SCRIPTS;
}

// Looks at mission counters and not at ownership. A character without a mission has the objective
// 0 and an unset counter is 0, so it counts as complete. Granting again does no harm, since Grant
// skips what is owned.
void GrantSecretCharacterIfEarned(PlayerCall& call) {
  const auto complete = [&](const CatalogCharacter& character) {
    return call.player.Get(counters::CharacterMission(character.handle)) >= character.missionObjective;
  };
  if (std::ranges::all_of(call.title.characters, complete)) call.player.Grant(call.title.secretCharacter);
}

}  // namespace server
