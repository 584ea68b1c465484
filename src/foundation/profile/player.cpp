/*
 * Keeps the profile in memory and announces changes through events. Characters enter `unlocked`
 * from the inventory, a mystery box or a trial, each time through `UnlockCharacter`; a trial also
 * starts a timer in `locks`, which ends in `LockCharacter`. `OnCreate` finds the back end on the
 * same object and must run before `OnEnable`, which subscribes to it.
 */
#include "foundation/profile/player.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "meta/achievements/achievements_manager.h"
#include "online/backend.h"

namespace TarvelonRunner {

void Player::OnCreate() {
  backend = &Object().Require<Backend>();
}

void Player::OnEnable() {
  backend->successfulMysteryBoxListeners.Add(this, &Player::MysteryBoxUnlocked);
  backend->successfulDemoListeners.Add(this, &Player::CharacterDemoStarted);
}

void Player::OnDisable() {
  backend->successfulMysteryBoxListeners.Remove(this, &Player::MysteryBoxUnlocked);
  backend->successfulDemoListeners.Remove(this, &Player::CharacterDemoStarted);
}

void Player::SetCurrentCharacter(int handlerHash, bool updateBackend) {
  const auto& roster = Tarvelon::Game()->Characters();
  if (!roster.contains(handlerHash)) handlerHash = Character::DEFAULT_HASH;
  if (!roster.contains(handlerHash)) throw engine::ContentError("the catalog lacks the default character");
  currentCharacter = roster.at(handlerHash);
  characterChangedListeners.Raise(*currentCharacter);
  if (!updateBackend) return;
  // The hash is taken after the fallback, so an unknown choice is saved and sent as the default
  // character.
  savedCharacterHandlerHash = handlerHash;
  backend->UpdateSelectedCharacter(handlerHash);
}

bool Player::IsCharacterUnlocked(int handlerHash) const {
  return std::ranges::count(unlocked, handlerHash) > 0;
}

void Player::UnlockCharacter(int handlerHash, std::optional<std::int64_t> expirationDate, bool notify) {
  // Trials can overlap, so each has its own end: winning one character must not touch another's trial.
  const bool isOnTrial = handlerHash == demoCharacterHandlerHash || locks[handlerHash].IsRunning();
  if (!IsCharacterUnlocked(handlerHash)) {
    unlocked.push_back(handlerHash);
  } else if (!isOnTrial) {
    // An owned character stays owned: a trial that arrives for it stops here, before any timer is
    // set that would take it away.
    return engine::LogDebug("Player already has {}", handlerHash);
  }

  // The earlier timer ends first. A renewed trial then has only its new end, and a character won
  // for good is not locked by the old one.
  locks[handlerHash].Stop();
  if (expirationDate) {
    demoCharacterHandlerHash = handlerHash;
    // With the clock at 1,000,000 and an end at 1,090,000, the difference is 90,000 ms and the
    // timer runs for 90 seconds.
    const double millis = static_cast<double>(*expirationDate - DateTimeExtensions::CurrentTimeMillis());
    locks[handlerHash] =
        CallAfter(static_cast<float>(millis / 1000), [this, handlerHash] { LockCharacter(handlerHash); });
  } else if (handlerHash == demoCharacterHandlerHash) {
    // Won for good, it is saved when chosen and counts as an unlock, like any other.
    demoCharacterHandlerHash = 0;
    isTryingACharacter = false;
  }
  if (notify) unlockedCharacterListeners.Raise(handlerHash);
}

void Player::LockCharacter(int handlerHash) {
  if (std::erase(unlocked, handlerHash) == 0) return engine::LogDebug("Player does not have {}", handlerHash);
  // The end of an older trial leaves the flag alone, since a later one has taken its place in
  // `demoCharacterHandlerHash`.
  if (handlerHash == demoCharacterHandlerHash) isTryingACharacter = false;
  lockedCharacterListeners.Raise(handlerHash);
}

void Player::SetAvailableCharactersFromInventory(const std::vector<InventoryItem>& inventory, bool) {
  for (const InventoryItem& item : inventory) UnlockCharacter(engine::Hash(item.itemId), item.expiration, false);
  // With `false`, a fallback to the default character here changes only the current one; the saved
  // choice is not overwritten.
  SetCurrentCharacter(savedCharacterHandlerHash, false);
}

void Player::MysteryBoxUnlocked(int handlerHash, int balance) {
  UnlockCharacter(handlerHash, std::nullopt, true);
  SetTweetCoins(balance);
}

void Player::CharacterDemoStarted(int handlerHash, std::int64_t expirationDate) {
  UnlockCharacter(handlerHash, expirationDate, true);
}

void Player::AddTweetCoins(int amount) {
  // The sum is made in 64 bits, so it cannot wrap before the clamp. A balance of 30 with an amount
  // of -50 gives 0.
  SetTweetCoins(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{tweetCoins} + amount, 0, INT_MAX)));
}

void Player::SetTweetCoins(int balance) {
  // The exchange stores the new balance before a listener runs and yields the old one: going from
  // 120 to 150 raises (30, 150).
  updatedTweetCoins.Raise(balance - std::exchange(tweetCoins, balance), balance);
}

void Player::SetStatistics(int newHighScore, int newRunsCount, int newAccumulatedScore) {
  // Sets the totals without raising `updatedHighScore`; only a run that beats the record does
  // that, in `NewRunResult`.
  highScore = newHighScore;
  runsCount = newRunsCount;
  accumulatedScore = newAccumulatedScore;
}

void Player::NewRunResult(int score) {
  if (runsCount < INT_MAX) ++runsCount;
  if (score > highScore) updatedHighScore.Raise(score - std::exchange(highScore, score), score);
  accumulatedScore = static_cast<int>(std::min<std::int64_t>(std::int64_t{accumulatedScore} + score, INT_MAX));
}

void Player::SetRunningTutorialDone(bool done) {
  runningTutorialDone = done;
  if (done) backend->DispatchAchievement(AchievementsManager::COMPLETE_TUTORIAL);
}

int Player::GetCharacterMissionProgress(int characterHandlerHash) const {
  const auto found = characterMissionProgress.find(characterHandlerHash);
  return found == characterMissionProgress.end() ? 0 : found->second;
}

void Player::SetCharacterMissionProgress(int characterHandlerHash, int progress) {
  characterMissionProgress[characterHandlerHash] = std::max(0, progress);
}

int Player::IncrementCharacterMissionProgress(int characterHandlerHash) {
  int& progress = characterMissionProgress[characterHandlerHash];
  if (progress < INT_MAX) ++progress;
  return progress;
}

int Player::GetUnfinishMissionCharacterHandler() const {
  const Game& game = *Tarvelon::Game();
  std::vector<int> open = unlocked;
  std::erase_if(open, [&](int hash) {
    // The order of the tests matters: `at` is reached only for a character that has a mission.
    // `currentCharacter` must be set by the time anyone is unlocked.
    return hash == currentCharacter->HandlerHash() || !game.Characters().contains(hash) ||
           !game.HasCharacterMission(hash) ||
           GetCharacterMissionProgress(hash) >= game.CharacterMissionsObjectives().at(hash);
  });
  return open.empty() ? NO_CHARACTER : engine::Random().Pick(open);
}

}  // namespace TarvelonRunner
