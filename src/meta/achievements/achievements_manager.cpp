/*
 * Checks game events against fixed rules and passes the matches to the online backend. The rules
 * look at the played character, the obstacle's id and the body parts still active. Some
 * achievements are dispatched at once, while others have 1 added to their count.
 */
#include "meta/achievements/achievements_manager.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

constexpr int RICH_BALANCE = 1000;

// True from 00:00 up to, but not including, 01:00 on the player's local clock.
bool IsMidnightHour() {
  using namespace std::chrono;
  const auto& clock = engine::Use<engine::WallClock>();
  const std::int64_t now = clock.UtcMillis();
  // The offset is added before the remainder is taken, so the day starts at local midnight. Half
  // past twelve at night leaves 1,800,000 ms, which is below the hour's 3,600,000.
  return milliseconds(now + clock.LocalOffsetMillis(now)) % days(1) < hours(1);
}

}  // namespace

void AchievementsManager::CoinChanged(int, int total) {
  if (total >= RICH_BALANCE) DispatchAchievements(SHOW_ME_THE_MONEY);
}

void AchievementsManager::UnlockCharacter(int handlerHash) {
  const auto& roster = Tarvelon::Game()->Characters();
  // The roster is asked first, so a hash that it lacks is never looked up.
  if (roster.contains(handlerHash) && roster.at(handlerHash)->Kind() == Game::GetLegendaryKind()) {
    DispatchAchievements(FOREVER_AND_EVER);
  }
}

void AchievementsManager::CharacterDead() {
  if (IsPlaying(redheadHash)) IncrementAchievements(RED_WEDDING, 1);
  if (IsPlaying(spacegirlHash)) IncrementAchievements(BRISKEL_SIXTEEN, 1);
  if (IsPlaying(werewolfHash) && IsMidnightHour()) DispatchAchievements(FULL_MOON_TRANSFORMATION);
  if (IsPlaying(zelotraHash) && IsBeheaded()) DispatchAchievements(TRULLY_ZELOTRA);
}

void AchievementsManager::CharacterDeadUpdate() {
  // Both conditions are tested afresh in each call, so the body may drop under the floor some time
  // after the death.
  if (IsBeheaded() && playerCharacterController->CheckIsUnderFloorMockupLayer()) DispatchAchievements(HOLE_IN_ONE);
}

void AchievementsManager::CharacterBurned() {
  IncrementAchievements(COME_ON_BABY_LIGHT_MY_FIRE, 1);
  if (IsPlaying(grandorHash)) DispatchAchievements(BBQ);
}

void AchievementsManager::ObstacleKillCharacter(const std::string& obstacleID) {
  if (obstacleID == "lava-pit") IncrementAchievements(TOO_HOT, 1);
}

void AchievementsManager::ObstacleHitCharacter(const std::string& obstacleID, bool mutilated, int bodyPartIndex, int) {
  // The rules below are only for hits that cut off a part. One such hit can count more than once:
  // a chainsaw adds to both TEXAS_MASSACRE and THE_BONE_COLLECTOR.
  if (!mutilated) return;
  if (obstacleID == "chainsaw") IncrementAchievements(TEXAS_MASSACRE, 1);
  if (IsPlaying(sorvelHash) && obstacleID == "stone-large") DispatchAchievements(LEMONADE);
  IncrementAchievements(THE_BONE_COLLECTOR, 1);
  if (IsPlaying(bunnyHash) && bodyPartIndex == BodyParts::LEFT_LEG) DispatchAchievements(LUCK_AMULET);
}

bool AchievementsManager::IsPlaying(int handlerHash) const {
  return player->CurrentCharacter()->HandlerHash() == handlerHash;
}

bool AchievementsManager::IsBeheaded() const {
  const auto& active = playerCharacterController->BodyPartsActive();
  // Losing the upper torso counts as well as losing the lower head.
  return !active[BodyParts::LOWER_HEAD] || !active[BodyParts::UPPER_TORSO];
}

void AchievementsManager::DispatchAchievements(const std::string& id) {
  Tarvelon::Backend()->DispatchAchievement(id);
}

void AchievementsManager::IncrementAchievements(const std::string& id, int value) {
  Tarvelon::Backend()->IncrementAchievement(id, value);
}

}  // namespace TarvelonRunner
