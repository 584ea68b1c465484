/*
 * Plays the game from the main menu to a flying chest, and follows it through the catch, the video
 * offer and the opening. The stored threatsCount links the steps: announcing a threat raises it,
 * and it is back at 0 after a chest is caught. The second test makes adverts fail to load and
 * expects the count to stay.
 */
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "meta/tutorial/tutorial_manager.h"
#include "platform/stored_settings.h"
#include "runner/player/player_character_controller.h"
#include "runner/player/player_gameplay_status.h"
#include "support/game_test.h"
#include "world/collectibles/flying_chest_controller.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threats.h"

namespace TarvelonRunner::test {
namespace {

class Chest : public GameTest {
 protected:
  /// Starts a run, and announces the fifth threat since the last chest, which makes the next one certain.
  void RunUntilAChestIsDue() {
    Play(
        "wait-until tappable:menu_main_playButton == true\nwait 1\ntap menu_main_playButton\nwait-until state == "
        "RUNNING\nwait 1");
    // Announcing one more threat takes the stored count from 4 to 5. The distance is reported
    // last, when the chest is already due.
    Settings().SetInt("threatsCount", 4);
    const engine::SceneObject& scene = *driver.Find("PlayScene");
    scene.Require<TerrainBuilder>().threatActivationListeners.Raise(Threats::ANVIL_THREAT);
    scene.Require<PlayerGameplayStatus>().intDistanceListeners.Raise(91);
  }

  static platform::StoredSettings& Settings() { return engine::Use<platform::StoredSettings>(); }
};

TEST_F(Chest, IsCaughtInTheRunAndOpenedWithThreeTapsAfterTheVideo) {
  RunUntilAChestIsDue();
  engine::SceneObject* chest = driver.Find("flying-chest");
  ASSERT_TRUE(chest);
  driver.Wait(1);
  // Collected by a direct call, so the test does not depend on steering the runner into the chest.
  chest->Require<FlyingChestController>().Collect();
  EXPECT_EQ(Settings().GetInt("threatsCount"), 0);
  driver.Wait(0.5);
  // The catch slows the game to a fiftieth of its speed. The script then allows 2 seconds for it
  // to return to normal.
  EXPECT_FLOAT_EQ(engine::Time().TimeScale(), 0.02f);
  Play("wait-until timeScale == 1 2\nwait 0.3");
  const engine::Vec3 runner = Tarvelon::Session()->characterController->GetTransform().Position();
  EXPECT_LT((chest->GetTransform().Position() - runner).Length(), 4);

  Play("kill\nwait-until state == CHEST_AD_OFFER\nwait 1.5\ntap chest_acceptButton");
  Play("wait-until active:gameplay_chest == true\nwait 1.5");
  EXPECT_TRUE(Tarvelon::Tutorial()->IsActive());
  // Two taps must leave the chest shut, and only the third opens it.
  Play("touch 0.8 0.5 0.05\nwait 0.6\ntouch 0.8 0.5 0.05\nwait 0.1\nexpect state == CHEST");
  Play("touch 0.8 0.5 0.05\nwait 1\nexpect state == CHEST_OPEN");
  EXPECT_GT(std::stoi(driver.Find("gameplay_chest/Reward/Amount")->Require<engine::Text>().GetText()), 0);
  EXPECT_TRUE(Tarvelon::Player()->ChestTutorialDone());
  EXPECT_FALSE(Tarvelon::Tutorial()->IsActive());
  Play("wait-until state != CHEST_OPEN 1.5");
}

TEST_F(Chest, IsNotSentWithoutAVideoButTheThreatCounts) {
  // Must come before the run, so that no video is ready when the chest falls due.
  Play("fail advert-load on");
  RunUntilAChestIsDue();
  EXPECT_FALSE(driver.Find("flying-chest"));
  // Raised from 4 but not reset, so the chest stays due.
  EXPECT_EQ(Settings().GetInt("threatsCount"), 5);
}

}  // namespace
}  // namespace TarvelonRunner::test
