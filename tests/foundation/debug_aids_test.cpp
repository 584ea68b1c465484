/*
 * Tries out components that the game's normal scenes do not use, by loading small scenes written
 * as JSON in the tests, or the scene of debug aids. Load and Press each run one frame after their
 * change, so that the components have reacted before a test looks at them. The checks then read
 * objects, states and positions directly from the world.
 */
#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/core/input.h"
#include "engine/core/type_name.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/debug/troll_controller.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

/// The aids that only a developer's start of the game loads, and the examples that no scene of the game holds.
class DebugAidsTest : public GameTest {
 protected:
  void SetUp() override { Boot(); }
  // Wraps the objects, a list of JSON objects parted by commas, into a scene, puts it in an
  // in-memory package called "test" and loads it from there as "test/" and the name.
  void Load(const std::string& name, const std::string& objects) {
    engine::Use<engine::Assets>().InMemory("test").Add(
        {.name = name, .kind = "scene", .data = engine::Json::Parse(R"({"objects": [)" + objects + "]}")});
    engine::Use<engine::World>().LoadScene("test/" + name);
    driver.Frame();
  }
  // The key is reported first and the frame run after it, since the components see the key during
  // that frame.
  void Press(char key) {
    engine::Use<engine::Input>().ReportKey(engine::Key{key});
    driver.Frame();
  }
};

TEST_F(DebugAidsTest, TwoKeysStartAndStopTheReportOfTheTextures) {
  engine::Use<engine::World>().LoadScene("scenes/debug-aids");
  driver.Frame();
  ASSERT_TRUE(driver.Find("DebugAids"));
  // Looked up below its parent, and found although it is not active at first.
  const engine::SceneObject* found = driver.Find("DebugAids")->Find("TextureReport");
  ASSERT_TRUE(found);
  const engine::SceneObject& report = *found;
  EXPECT_FALSE(report.IsActive());
  Press('t');
  EXPECT_TRUE(report.IsActive());
  // Gives the report time to do its work while it is switched on, not just to start and stop.
  driver.Wait(11);
  Press('y');
  EXPECT_FALSE(report.IsActive());
}

// Both objects carry the same component and differ only in the platform; under test the game
// counts as ANDROID, so the other one is removed.
TEST_F(DebugAidsTest, AnObjectMeantForAnotherPlatformIsTakenAway) {
  Load("platforms", R"({"name": "ForThis", "components": {"PlatformDependant": {"platform": "ANDROID"}}},
                      {"name": "ForAnother", "components": {"PlatformDependant": {"platform": "IOS"}}})");
  EXPECT_TRUE(driver.Find("ForThis"));
  EXPECT_FALSE(driver.Find("ForAnother"));
}

TEST_F(DebugAidsTest, TheTrollSleepsWhileSafeFleesItsEnemyAndDiesWithoutEnergy) {
  Load("troll", R"({"name": "Enemy", "position": [10, 0]},
                  {"name": "Troll", "components": {"TrollController": {"safeZone": 4, "enemyTransform": "#Enemy"}}})");
  TrollController& troll = driver.Find("Troll")->Require<TrollController>();
  const auto state = [&] {
    // The state is bound to a reference so that typeid gives the class of the object itself, not
    // that of the pointer to it.
    const auto& current = *troll.stateMachine.State();
    return engine::TypeName(typeid(current));
  };
  // The enemy stands 10 away, outside the safe zone of 4.
  EXPECT_THAT(state(), testing::HasSubstr("Sleep"));
  // A distance of 1 lies within the zone of 4, so the troll flees at the next frame.
  driver.Find("Enemy")->GetTransform().SetPosition({1, 0, 0});
  driver.Frame();
  EXPECT_THAT(state(), testing::HasSubstr("RunAway"));
  // The enemy is still near, so the lack of energy has to win over fleeing.
  troll.energy = 0;
  driver.Frame();
  EXPECT_THAT(state(), testing::HasSubstr("Dead"));
  // Energy is back and the enemy is far away again: the dead state is not final, and the troll
  // returns to sleep.
  troll.energy = 10;
  driver.Find("Enemy")->GetTransform().SetPosition({10, 0, 0});
  driver.Frame();
  EXPECT_THAT(state(), testing::HasSubstr("Sleep"));
}

TEST_F(DebugAidsTest, ASpriteThatFillsTheViewCoversItWithItsMargins) {
  // Waits for the menu first, as the check needs a main camera to measure against.
  Play("wait-until tappable:menu_main_playButton == true");
  Load("fill", R"({"name": "Fill", "components": {"SpriteRenderer": {"sprite": "ui/kit#white"},
                                                 "SpriteFillCamera": {"z": 10, "viewportMargins": [0.2, 0.1]}}})");
  const engine::SceneObject& fill = *driver.Find("Fill");
  const engine::Rect own = fill.Require<engine::SpriteRenderer>().LocalRect();
  const engine::Vec3 place = fill.GetTransform().Position();
  const engine::Vec2 scale = fill.GetTransform().LocalScale();
  const engine::Camera& camera = *engine::Camera::Main();
  // A corner in the world is the object's position plus the sprite's own corner times the scale;
  // the camera then turns it into parts of the view, where 0 and 1 are its edges.
  const engine::Vec3 low = camera.WorldToViewport({place.XY() + own.Min() * scale, place.z});
  const engine::Vec3 high = camera.WorldToViewport({place.XY() + own.Max() * scale, place.z});
  // Each margin is shared by two sides: 0.2 of the width makes 1.2 in all, from -0.1 to 1.1, and
  // 0.1 of the height runs from -0.05 to 1.05.
  EXPECT_NEAR(low.x, -0.1f, 1e-3);
  EXPECT_NEAR(high.x, 1.1f, 1e-3);
  EXPECT_NEAR(low.y, -0.05f, 1e-3);
  EXPECT_NEAR(high.y, 1.05f, 1e-3);
  // The z given in the scene is a distance from the camera, not a place in the world.
  EXPECT_NEAR(place.z - camera.GetTransform().Position().z, 10, 1e-3);
}

TEST_F(DebugAidsTest, AStartFromAnExpansionFileHandsOverToTheSplashAlone) {
  // What the game had loaded goes, and with it what the objects left behind refer to.
  Play("expect-error \"used a reference that is not set\"");
  // The error expected above is announced before this line, because the load itself may already
  // raise it.
  Load("expansion", R"({"name": "Expansion", "components": {"OBBLoader": {}}})");
  // Load has run one frame already; these two let the loader finish handing over.
  driver.Frame();
  driver.Frame();
  EXPECT_FALSE(driver.Find("Expansion"));
  // Even the managers, loaded at the start, must be gone, so that the splash begins from nothing.
  EXPECT_FALSE(driver.Find("Managers"));
  EXPECT_TRUE(driver.Find("Splash"));
}

}  // namespace
}  // namespace TarvelonRunner::test
