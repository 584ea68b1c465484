/*
 * Decides whether a prompt suits the player's present situation. Create turns a catalogue name
 * into a condition object, whose CheckCondition reads the profile, session, game settings, backend
 * or stored settings afresh at the moment of the call. Small helpers hold the shared tests, so
 * that opposite conditions rest on the same comparison. The player, session, game and backend must
 * exist before a check that reads them, since they are dereferenced directly.
 */
#include "meta/prompts/cta_conditions.h"

#include "engine/core/services.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "meta/prompts/named_classes.h"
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

// Compares counts, not hashes, so it relies on the unlocked list holding each roster character at
// most once and nothing from outside the roster.
bool IsAnyLocked() {
  return Me().UnlockedCharactersHandlersHashes().size() != Tarvelon::Game()->Characters().size();
}

bool CanAffordMysteryBox() {
  return Me().TweetCoins() >= Tarvelon::Game()->MysteryBoxCost();
}

bool HasRun() {
  return Tarvelon::Session()->LastScore() > 0;
}

// An empty type stands for having no daily mission, and then the answer is false whichever value
// is asked for.
bool HasDailyMission(bool completed) {
  return !Me().CurrentDailyMission().Type().empty() && Me().CurrentDailyMission().Completed() == completed;
}

bool HasOpenMission(int handlerHash) {
  const Game& game = *Tarvelon::Game();
  // The order matters: the objective is looked up with at() only once the character is known to
  // have a mission.
  return game.HasCharacterMission(handlerHash) &&
         Me().GetCharacterMissionProgress(handlerHash) < game.CharacterMissionsObjectives().at(handlerHash);
}

}  // namespace

// A new condition must be added to this list as well as declared; a class left out of it yields
// null for its name.
std::unique_ptr<CTACondition> CTACondition::Create(std::string_view name) {
  return MakeNamed<CTACondition, CTATrue, CTAAndroid, CTAFalse, CTAiOS, CTACheckAchievementUnlocked,
                   CTACheckKilledByATweetChunk, CTACheckIsInRunnerGameMode, CTACheckClaimCoinBox,
                   CTACheckTimeToClaimNextCoinBox, CTACheckFirstLogin, CTACheckIsLogged, CTACheckMysteryBox,
                   CTACheckCoinsToNextMysteryBox, CTACheckRandomCharacter, CTACheckRewardedAdVideo, CTACheckTryMe,
                   CTACheckNewHighScore, CTACheckIsNotTheFirstRun, CTACheckRate, CTACheckMissionDescription,
                   CTACheckMissionProgress, CTACheckMissionCompleted, CTACheckCharacterMissionNotCompleted,
                   CTACheckHisCharacterMission, CTACheckHerCharacterMission>(name);
}

bool CTACheckClaimCoinBox::CheckCondition() const {
  // The bound is inclusive: the box can be claimed from the very millisecond of the reward time.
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
  // HasRun keeps a new player, whose last and high scores are both 0, from passing. The equality
  // relies on the profile having already taken in the last run's score.
  return HasRun() && Tarvelon::Session()->LastScore() == Me().HighScore();
}

bool CTACheckIsNotTheFirstRun::CheckCondition() const {
  return HasRun();
}

bool CTACheckRate::CheckCondition() const {
  // Either threshold is enough: a score of 200 with one character passes, as does 50 with three,
  // but 199 with two does not.
  return !Me().GameRated() &&
         (Me().HighScore() >= RATE_HIGH_SCORE || Me().UnlockedCharactersHandlersHashes().size() >= RATE_CHARACTERS);
}

bool CTACheckMissionDescription::CheckCondition() const {
  return HasDailyMission(false) && Me().DailyMissionProgress() == 0;
}

bool CTACheckMissionProgress::CheckCondition() const {
  // With a previous progress of 3, a progress of 5 passes and one of 3 does not.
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
  // The session's pick is tested against the profile again, because the mission may have been
  // finished since the pick was made.
  return session.ThereIsUnfinishedMissionCharacter() &&
         Me().IsCharacterUnlocked(session.UnfinishedMissionCharacterHandlerHash()) &&
         HasOpenMission(session.UnfinishedMissionCharacterHandlerHash());
}

}  // namespace TarvelonRunner
