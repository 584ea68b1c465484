/*
 * Fills the session's prompt texts in `ctaTexts`, and the picks behind them, from the player's
 * progress and the game's settings. The methods write to separate keys and mostly stand alone. The
 * two random picks are the exception: they read `locked` and `lockedByKind`, so the lists have to
 * be rebuilt after an unlock before either pick runs.
 */
#include <utility>

#include "engine/core/random.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"
#include "meta/daily/daily_mission_manager.h"

namespace TarvelonRunner {
namespace {

const Character& CharacterOf(int handlerHash) {
  return *Tarvelon::Game()->Characters().at(handlerHash);
}

}  // namespace

void Session::RefreshLockedCharactersLists() {
  locked.clear();
  lockedByKind.clear();
  // Both lists are rebuilt from nothing, so a character unlocked since the last call drops out,
  // and each locked one stands once in `locked` and once under its kind.
  for (int hash : Tarvelon::Game()->CharactersHandlersHashes()) {
    if (Tarvelon::Player()->IsCharacterUnlocked(hash)) continue;
    locked.push_back(hash);
    lockedByKind[CharacterOf(hash).Kind()].push_back(hash);
  }
}

void Session::RefreshCurrentDailyMission() {
  Player& player = *Tarvelon::Player();
  // `exchange` stores the new state and hands back the old one in a single step. A second call
  // with no progress in between leaves both values equal.
  previousDailyMission =
      std::exchange(dailyMission, {player.CurrentDailyMission().Completed(), player.DailyMissionProgress()});
  ctaTexts[MISSION_NAME] = player.CurrentDailyMission().Name();
  Tarvelon::DailyMission()->Initialize(player.DailyMissionProgress());
}

void Session::RefreshCharacterMissionsCtaTexts() {
  const Player& player = *Tarvelon::Player();
  const int current = player.CurrentCharacter()->HandlerHash();
  ctaTexts[CHARACTER_MISSION_HANDLER] = player.CurrentCharacter()->Handler();
  ctaTexts[CHARACTER_MISSION_PROGRESS] = std::to_string(player.GetCharacterMissionProgress(current));
  if (Tarvelon::Game()->HasCharacterMission(current)) {
    ctaTexts[CHARACTER_MISSION_OBJECTIVE] = std::to_string(Tarvelon::Game()->CharacterMissionsObjectives().at(current));
  }
  unfinishedMissionCharacterHandlerHash = player.GetUnfinishMissionCharacterHandler();
  if (ThereIsUnfinishedMissionCharacter()) {
    ctaTexts[CHARACTER_MISSION_AVAILABLE_HANLDER] = CharacterOf(unfinishedMissionCharacterHandlerHash).Handler();
  }
}

void Session::RefreshRandomLockedCharacter() {
  // With nothing locked there is nothing to pick, and the texts stay as they were.
  if (locked.empty()) return;
  const Character& character = CharacterOf(engine::Random().Pick(locked));
  ctaTexts[RANDOM_LOCKED_CHARACTER_HANDLER] = character.Handler();
  ctaTexts[RANDOM_LOCKED_CHARACTER_NAME] = character.Name();
}

void Session::RefreshRandomTryCharacter() {
  // The order is a priority: a common character is offered only when no rare one is locked, and a
  // legendary one only when neither of the others is.
  for (int kind : {Game::GetRareKind(), Game::GetCommonKind(), Game::GetLegendaryKind()}) {
    if (lockedByKind[kind].empty()) continue;
    demoCharacterHandlerHash = engine::Random().Pick(lockedByKind[kind]);
    ctaTexts[TRY_CHARACTER_HANDLER] = CharacterOf(demoCharacterHandlerHash).Handler();
    ctaTexts[TRY_CHARACTER_TIME] = std::to_string(Tarvelon::Game()->DemoCharacterTimeInMinutes());
    return;
  }
}

void Session::RefreshRemainingTimeForReward() {
  const std::int64_t minutes =
      (Tarvelon::Player()->NextRewardTime() - DateTimeExtensions::CurrentTimeMillis()) / 60'000;
  // For example, 200 minutes give 3 hours and 20 minutes.
  ctaTexts[REWARD_HS] = std::to_string(minutes / 60 % 24);
  ctaTexts[REWARD_MIN] = std::to_string(minutes % 60);
}

void Session::RefreshCoinsNeededToMysteryBox() {
  const int cost = Tarvelon::Game()->MysteryBoxCost();
  // `try_emplace` keeps a cost that is already there, while the coins still needed are worked out
  // anew on each call.
  ctaTexts.try_emplace(MYSTERY_BOX_COST, std::to_string(cost));
  ctaTexts[MYSTERY_BOX_COINS_NEEDED] = std::to_string(cost - Tarvelon::Player()->TweetCoins());
}

void Session::RefreshShareHashtag() {
  ctaTexts[SHARE_HASHTAG] = engine::Random().Pick(Tarvelon::Game()->ThreatHashtags());
}

}  // namespace TarvelonRunner
