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

bool IsLogged() {
  return engine::Use<platform::StoredSettings>().Has("customID");
}

bool IsAnyLocked() {
  return Me().UnlockedCharactersHandlersHashes().size() != Tarvelon::Game()->Characters().size();
}

bool CanAffordMysteryBox() {
  return Me().TweetCoins() >= Tarvelon::Game()->MysteryBoxCost();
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

template <class T>
std::unique_ptr<CTACondition> Make() {
  return std::make_unique<T>();
}

}  // namespace

std::unique_ptr<CTACondition> CTACondition::Create(std::string_view name) {
  static const std::map<std::string_view, std::unique_ptr<CTACondition> (*)()> CLASSES = {
      {"CTATrue", Make<CTATrue>},
      {"CTAAndroid", Make<CTAAndroid>},
      {"CTAFalse", Make<CTAFalse>},
      {"CTAiOS", Make<CTAiOS>},
      {"CTACheckAchievementUnlocked", Make<CTACheckAchievementUnlocked>},
      {"CTACheckKilledByATweetChunk", Make<CTACheckKilledByATweetChunk>},
      {"CTACheckIsInRunnerGameMode", Make<CTACheckIsInRunnerGameMode>},
      {"CTACheckClaimCoinBox", Make<CTACheckClaimCoinBox>},
      {"CTACheckTimeToClaimNextCoinBox", Make<CTACheckTimeToClaimNextCoinBox>},
      {"CTACheckFirstLogin", Make<CTACheckFirstLogin>},
      {"CTACheckIsLogged", Make<CTACheckIsLogged>},
      {"CTACheckMysteryBox", Make<CTACheckMysteryBox>},
      {"CTACheckCoinsToNextMysteryBox", Make<CTACheckCoinsToNextMysteryBox>},
      {"CTACheckRandomCharacter", Make<CTACheckRandomCharacter>},
      {"CTACheckRewardedAdVideo", Make<CTACheckRewardedAdVideo>},
      {"CTACheckTryMe", Make<CTACheckTryMe>},
      {"CTACheckNewHighScore", Make<CTACheckNewHighScore>},
      {"CTACheckIsNotTheFirstRun", Make<CTACheckIsNotTheFirstRun>},
      {"CTACheckRate", Make<CTACheckRate>},
      {"CTACheckMissionDescription", Make<CTACheckMissionDescription>},
      {"CTACheckMissionProgress", Make<CTACheckMissionProgress>},
      {"CTACheckMissionCompleted", Make<CTACheckMissionCompleted>},
      {"CTACheckCharacterMissionNotCompleted", Make<CTACheckCharacterMissionNotCompleted>},
      {"CTACheckHisCharacterMission", Make<CTACheckHisCharacterMission>},
      {"CTACheckHerCharacterMission", Make<CTACheckHerCharacterMission>},
  };
  const auto found = CLASSES.find(name);
  return found == CLASSES.end() ? nullptr : found->second();
}

bool CTACheckClaimCoinBox::CheckCondition() const {
  return DateTimeExtensions::CurrentTimeMillis() >= Me().NextRewardTime();
}

bool CTACheckTimeToClaimNextCoinBox::CheckCondition() const {
  return !CTACheckClaimCoinBox().CheckCondition();
}

bool CTACheckFirstLogin::CheckCondition() const {
  return !IsLogged();
}

bool CTACheckIsLogged::CheckCondition() const {
  return IsLogged();
}

bool CTACheckMysteryBox::CheckCondition() const {
  return CanAffordMysteryBox() && IsAnyLocked();
}

bool CTACheckCoinsToNextMysteryBox::CheckCondition() const {
  return !CanAffordMysteryBox() && IsAnyLocked();
}

bool CTACheckRandomCharacter::CheckCondition() const {
  return IsAnyLocked();
}

bool CTACheckRewardedAdVideo::CheckCondition() const {
  return Tarvelon::Backend()->IsVideoAdLoaded();
}

bool CTACheckTryMe::CheckCondition() const {
  return CTACheckRewardedAdVideo().CheckCondition() && !Me().IsTryingACharacter() && IsAnyLocked();
}

bool CTACheckNewHighScore::CheckCondition() const {
  return HasRun() && Tarvelon::Session()->LastScore() == Me().HighScore();
}

bool CTACheckIsNotTheFirstRun::CheckCondition() const {
  return HasRun();
}

bool CTACheckRate::CheckCondition() const {
  return !Me().GameRated() &&
         (Me().HighScore() >= RATE_HIGH_SCORE || Me().UnlockedCharactersHandlersHashes().size() >= RATE_CHARACTERS);
}

bool CTACheckMissionDescription::CheckCondition() const {
  return HasDailyMission(false) && Me().DailyMissionProgress() == 0;
}

bool CTACheckMissionProgress::CheckCondition() const {
  return HasDailyMission(false) && Me().DailyMissionProgress() > Tarvelon::Session()->DailyMissionPreviousProgress();
}

bool CTACheckMissionCompleted::CheckCondition() const {
  return HasDailyMission(true) && !Tarvelon::Session()->DailyMissionWasCompleted();
}

bool CTACheckCharacterMissionNotCompleted::CheckCondition() const {
  return HasOpenMission(Me().CurrentCharacter()->HandlerHash());
}

bool CTACheckHisCharacterMission::CheckCondition() const {
  const Session& session = *Tarvelon::Session();
  return session.ThereIsUnfinishedMissionCharacter() &&
         Me().IsCharacterUnlocked(session.UnfinishedMissionCharacterHandlerHash()) &&
         HasOpenMission(session.UnfinishedMissionCharacterHandlerHash());
}

}  // namespace TarvelonRunner
