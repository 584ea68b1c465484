/*
 * Runs a follower beside a still leader and checks how the gap between them shrinks from one
 * physics step to the next. Place builds the two-object scene from JSON with the fields a test
 * passes in, and Steps then records positions through a physics handler. The game must be booted
 * before Place, and Place must come before Steps, which looks the follower up by name.
 */
#include "foundation/objects/follow_object.h"

#include <span>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tarvelon.h"
#include "foundation/time/physics_manager.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using engine::Vec3;

class FollowObjectTest : public GameTest {
 protected:
  /// A leader at (10, 20, 5) turned by 30 degrees, and a follower at the origin.
  void Place(const std::string& follower) {
    const std::string scene = R"({"objects": [{"name": "Leader", "position": [10, 20, 5], "rotation": 30},
        {"name": "Follower", "components": {"FollowObject": )" +
                              follower + "}}]}";
    engine::Use<engine::Assets>().InMemory("test").Add(
        {.name = "follow", .kind = "scene", .data = engine::Json::Parse(scene)});
    engine::Use<engine::World>().LoadScene("test/follow");
    driver.Frame();
  }
  /// The follower's place after each of a few physics steps.
  std::vector<Vec3> Steps() {
    std::vector<Vec3> places;
    engine::Transform& follower = driver.Find("Follower")->GetTransform();
    PhysicsManager& physics = *Tarvelon::PhysicisManager();
    // Added after the follower's own handler, so it sees each step's outcome.
    physics.OnFixedUpdate.Add(&follower, std::function<void()>([&] { places.push_back(follower.Position()); }));
    // More than four places may arrive before the wait ends, so callers treat four as a minimum.
    driver.WaitUntil([&] { return places.size() >= 4; }, 2);
    // The handler writes to the local vector by reference, so it has to go before this method
    // returns.
    physics.OnFixedUpdate.RemoveAll(&follower);
    return places;
  }
};

TEST_F(FollowObjectTest, EachStepTakesThreeQuartersOfTheWayOnTheAxesThatFollow) {
  Boot();
  Place(R"({"target": "#Leader", "translate": true, "translationWeights": [1, 1, 0], "rotate": true})");
  const std::vector<Vec3> places = Steps();
  ASSERT_GE(places.size(), 4u);
  // From wherever the first steps have left it.
  Vec3 before = places.front();
  // With a gap this small or smaller, the tolerance of 0.001 below would prove little.
  ASSERT_GT(10 - before.x, 1e-2);
  for (const Vec3& place : std::span(places).subspan(1)) {
    // A quarter of the gap is left: 4 units before a step become 1 after it.
    EXPECT_NEAR(10 - place.x, 0.25f * (10 - before.x), 1e-3);
    EXPECT_NEAR(20 - place.y, 0.25f * (20 - before.y), 1e-3);
    // The weight of 0 holds z at 0 although the leader stands at 5.
    EXPECT_EQ(place.z, 0);
    before = place;
  }
  EXPECT_NEAR(driver.Find("Follower")->GetTransform().Rotation(), 30, 1e-3);
}

TEST_F(FollowObjectTest, WithoutATargetNothingMoves) {
  Boot();
  Place(R"({"translate": true, "translationWeights": [1, 1, 1], "rotate": true})");
  for (const Vec3& place : Steps()) EXPECT_EQ(place, Vec3());
  EXPECT_EQ(driver.Find("Follower")->GetTransform().Rotation(), 0);
}

}  // namespace
}  // namespace TarvelonRunner::test
