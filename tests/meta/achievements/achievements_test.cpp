#include <map>

#include "engine/core/hash.h"
#include "foundation/profile/player.h"
#include "meta/achievements/achievements_manager.h"
#include "platform/services/games_platform.h"
#include "runner/player/player_character_controller.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

class AchievementsTest : public GameTest {
 protected:
  using Steps = std::map<std::string, int>;

  /// What the platform has counted so far.
  Steps Earned() {
    std::optional<Steps> earned;
    engine::Tracked owner;
    engine::Use<platform::GamesPlatform>().FetchAchievements(owner, [&](const auto& rows) {
      earned.emplace();
      for (const auto& row : rows.value()) {
        if (row.progress > 0) (*earned)[row.id] = row.progress;
      }
    });
    driver.WaitUntil([&] { return earned.has_value(); }, 5);
    return earned.value();
  }
};

TEST_F(AchievementsTest, EachRuleReportsOnlyWhenAllOfItHolds) {
  Play("wait-until tappable:menu_main_playButton == true\nwait 0.5\nexpect signedIn == true");
  AchievementsManager& manager = *Tarvelon::Achievements();
  Player& player = *Tarvelon::Player();
  player.SetTweetCoins(999);
  manager.ObstacleHitCharacter("chainsaw", false, BodyParts::LEFT_LEG, 1);
  manager.ObstacleKillCharacter("spike-pit");
  EXPECT_EQ(Earned(), Steps());

  manager.ObstacleHitCharacter("stone-large", true, BodyParts::LEFT_LEG, 1);
  manager.CharacterBurned();
  Play("tap menu_main_playButton\nwait-until distance >= 1\nkill\nwait 0.2");
  Steps expected = {{"theBoneCollector", 1}, {"comeOnBabyLightMyFire", 1}, {"redWedding", 1}};
  EXPECT_EQ(Earned(), expected);

  player.SetTweetCoins(1000);
  manager.ObstacleKillCharacter("lava-pit");
  player.SetCurrentCharacter(engine::Hash("bunny"), false);
  manager.ObstacleHitCharacter("chainsaw", true, BodyParts::LEFT_LEG, 1);
  expected["theBoneCollector"] = 2;
  expected.insert({{"showMeTheMoney", 1}, {"tooHot", 1}, {"texasMassacre", 1}, {"luckAmulet", 1}});
  EXPECT_EQ(Earned(), expected);
}

}  // namespace
}  // namespace TarvelonRunner::test
