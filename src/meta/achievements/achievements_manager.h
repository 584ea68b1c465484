/*
 * Declares the component that links game events to achievements. Gameplay code calls the public
 * methods when the runner dies, burns or is hit, while coin and unlock events arrive through the
 * PlayerWatcher overrides. Both routes end in the two static helpers that report to the backend.
 */
#pragma once

#include <string>

#include "engine/core/hash.h"
#include "foundation/profile/player_watcher.h"

namespace TarvelonRunner {

// A forward declaration is enough for the reference below; the source file includes the full
// class.
class PlayerCharacterController;

/// Turns what happens in the game into achievements of the games platform. It remembers nothing: a rule that holds
/// again reports again.
class AchievementsManager : public PlayerWatcher {
 public:
  // The platform's ids, as in assets/title/games-platform.json.
  static constexpr const char* SHOW_ME_THE_MONEY = "showMeTheMoney";
  static constexpr const char* FOREVER_AND_EVER = "foreverAndEver";
  static constexpr const char* RED_WEDDING = "redWedding";
  static constexpr const char* BRISKEL_SIXTEEN = "briskelSixteen";
  static constexpr const char* FULL_MOON_TRANSFORMATION = "fullMoonTransformation";
  static constexpr const char* TRULLY_ZELOTRA = "trullyZelotra";
  static constexpr const char* HOLE_IN_ONE = "holeInOne";
  static constexpr const char* TOO_HOT = "tooHot";
  static constexpr const char* TEXAS_MASSACRE = "texasMassacre";
  static constexpr const char* LEMONADE = "lemonade";
  static constexpr const char* THE_BONE_COLLECTOR = "theBoneCollector";
  static constexpr const char* LUCK_AMULET = "luckAmulet";
  static constexpr const char* COME_ON_BABY_LIGHT_MY_FIRE = "comeOnBabyLightMyFire";
  static constexpr const char* BBQ = "bbq";
  static constexpr const char* COMPLETE_TUTORIAL = "completeTutorial";
  static constexpr const char* WRAITHSWEEPERS = "wraithsweepers";
  static constexpr const char* LIVE_AND_LET_DIE = "liveAndLetDie";

  // Adds to counters for some characters, so one death must make one call. The body parts must
  // already be up to date, as one rule reads them.
  void CharacterDead();
  /// In every physics step while the runner is dead.
  void CharacterDeadUpdate();
  // Each call adds 1 to a count, whoever is played.
  void CharacterBurned();
  void ObstacleKillCharacter(const std::string& obstacleID);
  // Without `mutilated` nothing is reported. `bodyPartIndex` uses the BodyParts numbering, and
  // `hitDamage` plays no part in the rules.
  void ObstacleHitCharacter(const std::string& obstacleID, bool mutilated, int bodyPartIndex, int hitDamage);

  // Must be set before a death is reported, since the beheading rules read the body through it.
  engine::Ref<PlayerCharacterController> playerCharacterController;

 private:
  // Compares the new total, not the change, with the threshold.
  void CoinChanged(int delta, int total) override;
  void UnlockCharacter(int handlerHash) override;

  bool IsPlaying(int handlerHash) const;
  bool IsBeheaded() const;
  // Static, because the backend is fetched at each call and no member is needed.
  static void DispatchAchievements(const std::string& id);
  static void IncrementAchievements(const std::string& id, int value);

  // The characters that some rules are for.
  const int redheadHash = engine::Hash("redhead");
  // Names are hashed once for each instance, so a rule compares two integers instead of texts.
  const int spacegirlHash = engine::Hash("spacegirl");
  const int werewolfHash = engine::Hash("werewolf");
  const int zelotraHash = engine::Hash("zelotra");
  const int sorvelHash = engine::Hash("sorvel");
  const int bunnyHash = engine::Hash("bunny");
  const int grandorHash = engine::Hash("grandor");
};

}  // namespace TarvelonRunner
