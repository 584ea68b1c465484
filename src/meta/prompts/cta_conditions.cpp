#include "meta/prompts/cta_conditions.h"

#include <map>

#include "engine/core/services.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "online/backend.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

// A player who has come this far, or owns this many characters, is worth asking for a rating.
constexpr int RATE_HIGH_SCORE = 200;
constexpr size_t RATE_CHARACTERS = 3;

Player& Me() {
  return *Tarvelon::Player();
}

bool Always() {
  return true;
}

bool Never() {
  return false;
}

bool IsCoinBoxDue() {
  return DateTimeExtensions::CurrentTimeMillis() >= Me().NextRewardTime();
}

bool IsLogged() {
  return engine::Use<platform::StoredSettings>().Has("customID");
}

bool IsAnyLocked() {
  return Me().UnlockedCharactersHandlersHashes().size() != Tarvelon::Game()->Characters().size();
}

bool CanAffordMysteryBox() {
  return Me().TweetCoins() >= Tarvelon::Game()->MysteryBoxCost();
}

bool IsVideoLoaded() {
  return Tarvelon::Backend()->IsVideoAdLoaded();
}

bool HasRun() {
  return Tarvelon::Session()->LastScore() > 0;
}

bool HasDailyMission(bool completed) {
  return !Me().CurrentDailyMission().Type().empty() && Me().CurrentDailyMission().Completed() == completed;
}

bool HasOpenMission(int handlerHash) {
  const Game& game = *Tarvelon::Game();
  return game.HasCharacterMission(handlerHash) &&
         Me().GetCharacterMissionProgress(handlerHash) < game.CharacterMissionsObjectives().at(handlerHash);
}

bool AnotherHasOpenMission() {
  const int other = Tarvelon::Session()->UnfinishedMissionCharacterHandlerHash();
  return Tarvelon::Session()->ThereIsUnfinishedMissionCharacter() && Me().IsCharacterUnlocked(other) &&
         HasOpenMission(other);
}

}  // namespace

CTACondition FindCondition(std::string_view name) {
  static const std::map<std::string_view, CTACondition> CONDITIONS = {
      {"CTATrue", Always},
      {"CTAAndroid", Always},
      {"CTAFalse", Never},
      {"CTAiOS", Never},
      {"CTACheckAchievementUnlocked", Never},
      {"CTACheckKilledByATweetChunk", Never},
      {"CTACheckIsInRunnerGameMode", Never},
      {"CTACheckClaimCoinBox", IsCoinBoxDue},
      {"CTACheckTimeToClaimNextCoinBox", [] { return !IsCoinBoxDue(); }},
      {"CTACheckFirstLogin", [] { return !IsLogged(); }},
      {"CTACheckIsLogged", IsLogged},
      {"CTACheckMysteryBox", [] { return CanAffordMysteryBox() && IsAnyLocked(); }},
      {"CTACheckCoinsToNextMysteryBox", [] { return !CanAffordMysteryBox() && IsAnyLocked(); }},
      {"CTACheckRandomCharacter", IsAnyLocked},
      {"CTACheckRewardedAdVideo", IsVideoLoaded},
      {"CTACheckTryMe", [] { return IsVideoLoaded() && !Me().IsTryingACharacter() && IsAnyLocked(); }},
      {"CTACheckNewHighScore", [] { return HasRun() && Tarvelon::Session()->LastScore() == Me().HighScore(); }},
      {"CTACheckIsNotTheFirstRun", HasRun},
      {"CTACheckRate",
       [] {
         return !Me().GameRated() && (Me().HighScore() >= RATE_HIGH_SCORE ||
                                      Me().UnlockedCharactersHandlersHashes().size() >= RATE_CHARACTERS);
       }},
      {"CTACheckMissionDescription", [] { return HasDailyMission(false) && Me().DailyMissionProgress() == 0; }},
      {"CTACheckMissionProgress",
       [] {
         return HasDailyMission(false) &&
                Me().DailyMissionProgress() > Tarvelon::Session()->DailyMissionPreviousProgress();
       }},
      {"CTACheckMissionCompleted",
       [] { return HasDailyMission(true) && !Tarvelon::Session()->DailyMissionWasCompleted(); }},
      {"CTACheckCharacterMissionNotCompleted", [] { return HasOpenMission(Me().CurrentCharacter()->HandlerHash()); }},
      {"CTACheckHisCharacterMission", AnotherHasOpenMission},
      {"CTACheckHerCharacterMission", AnotherHasOpenMission},
  };
  const auto found = CONDITIONS.find(name);
  return found == CONDITIONS.end() ? nullptr : found->second;
}

}  // namespace TarvelonRunner
