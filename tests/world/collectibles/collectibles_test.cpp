/*
 * Checks what coins, formations, the pig, mission items and dispatchers do when they are placed,
 * touched and returned to their pools. Most tests take an object from its pool or report distances
 * until a spawner brings one out, then compare the player's coins, the mission's progress or the
 * list of active objects. Taking up a mission comes before whatever depends on it, since the skins
 * and figures that appear follow from the current character. LegendaryDispatcherTest edits the
 * mission data first, because its tests need a mission that the roster lacks.
 */
#include <map>
#include <set>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/settings/game.h"
#include "world/bonus_test.h"
#include "world/collectibles/coin_controller.h"
#include "world/collectibles/flying_special_object_controller.h"
#include "world/collectibles/pig_controller.h"

namespace TarvelonRunner::test {
namespace {

using Collectibles = BonusTest;

TEST_F(Collectibles, ACoinPaysOncePerPlacementHoweverManyPartsTouchIt) {
  StartRun();
  for (int placement = 1; placement <= 2; ++placement) {
    const int before = Tarvelon::Player()->TweetCoins();
    engine::SceneObject& coin = Take("Coin");
    coin.GetTransform().SetPosition(Position() + engine::Vec2{5, 1.5f});
    coin.Require<CoinController>().Setup();
    // Long enough for the running character to pass through the coin with several body parts,
    // which together must pay 1.
    driver.Wait(1);
    EXPECT_EQ(Tarvelon::Player()->TweetCoins(), before + 1);

    // Switching the coin off and on makes a new placement of it, so it pays again, this time by a
    // direct call.
    coin.SetActive(false);
    coin.SetActive(true);
    coin.Require<CoinController>().Collect();
    EXPECT_EQ(Tarvelon::Player()->TweetCoins(), before + 2);
  }
}

TEST_F(Collectibles, OnlyCoinsInTheMissionsSkinAdvanceIt) {
  BuildTrack();
  TakeMission("poodle");
  engine::SceneObject& coin = Take("Coin");
  const engine::Skeleton& look = coin.Require<engine::SkeletonRenderer>().GetSkeleton();
  int biscuits = 0;
  for (int i = 0; i < 100; ++i) {
    coin.SetActive(false);
    coin.SetActive(true);
    coin.Require<CoinController>().Setup();
    // Skins are compared by address, and a match adds 1. Were the skin missing from the data,
    // nothing would match and the lower bound below would fail.
    biscuits += &look.CurrentSkin() == look.Data().FindSkin("poodle");
    coin.Require<CoinController>().Collect();
  }
  // The mission's skin must be rare but present: between 1 and 14 of 100 coins.
  EXPECT_THAT(biscuits, testing::AllOf(testing::Gt(0), testing::Lt(15)));
  EXPECT_EQ(Tarvelon::CharactersMissions()->Progress(), biscuits);
}

TEST_F(Collectibles, AFormationReturnsItsOwnCoinsAndNobodyElses) {
  BuildTrack();
  engine::SceneObject& group = Take("coins-group");
  std::set<int> sizes;
  // Each activation draws a formation, and 60 rounds are there to bring up all seven sizes.
  for (int i = 0; i < 60; ++i) {
    group.SetActive(false);
    group.SetActive(true);
    sizes.insert(group.ChildCount());
    // Counts the coins of the whole world, so any that an earlier formation failed to give back
    // would show up here.
    ASSERT_EQ(std::ssize(Active("Coin")), group.ChildCount());
    if (group.ChildCount() != 15) continue;
    EXPECT_EQ(PlaceOf(&group.Child(0)), (engine::Vec2{-3, 1.5f}));
    EXPECT_EQ(PlaceOf(&group.Child(14)), (engine::Vec2{3, 4.5f}));
  }
  EXPECT_THAT(sizes, testing::ElementsAre(1, 3, 5, 6, 7, 8, 15));

  const engine::SceneObject* former = &group.Child(0);
  group.SetActive(false);
  Tarvelon::Pools()->FreePool(engine::Hash("Coin"));
  // Takes coins until the pool hands out the very one that the formation used to hold. From then
  // on it belongs to the test.
  while (&Take("Coin") != former) {
  }
  // Reactivating the group must not claim back the coin that it once had: the coin stays active
  // and without a parent.
  group.SetActive(true);
  EXPECT_TRUE(former->IsActive());
  EXPECT_EQ(former->Parent(), nullptr);
}

TEST_F(Collectibles, ThePigLetsTheRunnerCatchUpAndIsFreedBehindIt) {
  // The chance has to be set before the run boots, as it reaches the game with the server's title
  // data.
  driver.serverOptions.titlePatch = R"({"settings": {"rareObjectsChance": 1}})";
  StartRun(LEVEL, BONUSES);
  Report(119);
  EXPECT_THAT(Active("pig"), testing::IsEmpty());
  Report(899);
  // The same distance again must not bring a second pig.
  Report(899);
  ASSERT_THAT(Active("pig"), testing::SizeIs(1));
  const engine::SceneObject* pig = Active("pig")[0];
  // No frame has passed since the report, so the pig is still exactly where it was placed.
  EXPECT_EQ(PlaceOf(pig), (Position() + engine::Vec2{10, 20}));

  driver.Wait(2);
  EXPECT_NEAR(PlaceOf(pig).x - Position().x, 10, 1);
  // Heard as it comes near, once, and on the wing all along.
  EXPECT_EQ(scenario.Read("played:sounds/world/pig-oink").AsInt(), 1);
  EXPECT_EQ(TimesPlayed("sounds/world/wings-loop"), 1);
  // Freed between 14.5 and 19.5 units behind the runner.
  EXPECT_NEAR(LeadWhenFreed(*pig, 10), -17, 2.5);
}

TEST_F(Collectibles, ThePigPaysOnceAndHoversWhenTheRunnerIsDead) {
  StartRun();
  const int before = Tarvelon::Player()->TweetCoins();
  engine::SceneObject& pig = Take("pig");
  // Kept with the runner, so that it bobs through every body part, and more than once.
  for (int frame = 0; frame < 180; ++frame) {
    // Setup runs 180 times without the pig being switched off in between, so it must not make the
    // pig pay again: about 25 coins and one hit in all.
    pig.Require<PigController>().Setup(Position().x, 2, 0, *runner);
    driver.Frame();
  }
  EXPECT_NEAR(Tarvelon::Player()->TweetCoins() - before, 25, 3);
  EXPECT_EQ(TimesPlayed("sounds/world/pig-hit"), 1);

  pig.Require<PigController>().Setup(500, 5, 12, *runner);
  runner->Kill();
  driver.Wait(1);
  // After a second with the runner dead, x has not moved at all from where Setup put it.
  EXPECT_EQ(PlaceOf(&pig).x, 500);
}

TEST_F(Collectibles, TheFlyingItemIsTheOneThatTheMissionNeedsNext) {
  StartRun(LEVEL, BONUSES);
  Tarvelon::Pools()->CreatePool(engine::Hash("flying-special-object"));
  TakeMission("vrennik");
  int caught = 0;
  // The mission's three skins come in a fixed order and start over, so the fourth item is a brick
  // again.
  for (const char* skin : {"vrennik_brick", "vrennik_concrete", "vrennik_wood", "vrennik_brick"}) {
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.Find("flying-special-object"); }, 10));
    engine::SceneObject& item = *driver.Find("flying-special-object");
    const engine::Skeleton& look = item.GetComponentInChildren<engine::SkeletonRenderer>()->GetSkeleton();
    EXPECT_EQ(&look.CurrentSkin(), look.Data().FindSkin(skin)) << skin;
    EXPECT_EQ(item.Find("Look")->GetTransform().LocalScale().x, 1);
    item.Require<FlyingCollectible>().Collect();
    // The second call must change nothing, as the progress below rises by only 1 per item.
    item.Require<FlyingCollectible>().Collect();
    EXPECT_EQ(Tarvelon::CharactersMissions()->Progress(), ++caught);
    // The caught item has to be gone first, or the next search would find it again instead of its
    // successor.
    ASSERT_TRUE(driver.WaitUntil([&] { return !item.IsActive(); }, 10));
  }
}

TEST_F(Collectibles, VrenniksItemsBreakIntoTheirOwnMaterialForHimAlone) {
  StartRun(LEVEL, BONUSES);
  Tarvelon::Pools()->CreatePool(engine::Hash("flying-special-object"));
  // Maps each skin to the name of the child whose particles show its material.
  const std::map<std::string, std::string> debris = {
      {"vrennik_brick", "Brick"}, {"vrennik_concrete", "Concrete"}, {"vrennik_wood", "Wood"}};
  for (const std::string handle : {"vrennik", "redhead"}) {
    TakeMission(handle);
    for (const auto& [skin, material] : debris) {
      SCOPED_TRACE(handle + " " + skin);
      engine::SceneObject& item = Take("flying-special-object");
      // Placed 60 units ahead and 20 up, out of the runner's reach, so that only the direct call
      // collects it.
      item.Require<FlyingSpecialObjectController>().Setup(Position().x + 60, 20, 0, skin, *runner);
      item.Require<FlyingCollectible>().Collect();
      for (const auto& [otherSkin, otherMaterial] : debris) {
        // Of the 18 combinations checked, three must emit: for vrennik, each skin with its own
        // material. For redhead none does.
        EXPECT_EQ(item.Find(otherMaterial)->Require<engine::ParticleSystem>().IsEmitting(),
                  handle == "vrennik" && otherSkin == skin)
            << otherMaterial;
      }
      // Given back so that each round takes an item that is free and sets it up anew.
      Tarvelon::Pools()->FreeInstance(item);
    }
  }
}

TEST_F(Collectibles, EverySkinThatAMissionNamesIsDrawn) {
  Boot();
  const auto items = engine::LoadAsset<engine::SkeletonData>("missionobjects/winged-item");
  const auto coin = engine::LoadAsset<engine::SkeletonData>("bonuses/coin");
  for (const auto& [hash, character] : Tarvelon::Game()->Characters()) {
    const CharacterMission& mission = character->Mission();
    for (const std::string& skin : mission.FlyingObjectSkins()) EXPECT_TRUE(items->FindSkin(skin)) << skin;
    const std::string& skin = mission.SpecialCoinSkinName();
    // An empty name means that the mission has no coin skin of its own, which is allowed.
    EXPECT_TRUE(skin.empty() || coin->FindSkin(skin)) << skin;
  }
}

TEST_F(Collectibles, TheRunnerCatchesEachRunningFigureOnce) {
  for (const auto& [handle, count] : {std::pair<std::string, int>{"zelotra", 5}, {"dunmere", 1}}) {
    SCOPED_TRACE(handle);
    StartRun(LEVEL, BONUSES);
    TakeMission(handle);
    const std::string pool = handle + "-quest";
    Tarvelon::Pools()->CreatePool(engine::Hash(pool));
    // TakeMission started the race before the pool existed, and this starts it again with the pool
    // in place.
    Tarvelon::Session()->StartRace();
    // Twenty reports are far more than either mission needs, so the size checked next is a limit
    // and not the number of reports.
    for (int i = 0; i < 20; ++i) Report(10000);
    ASSERT_THAT(Active(pool), testing::SizeIs(count));

    EXPECT_TRUE(driver.WaitUntil([&] { return Active(pool).empty(); }, 40));
    EXPECT_EQ(Tarvelon::CharactersMissions()->Progress(), count);
    // The next round's StartRun then begins with redhead again and not with the character just
    // played.
    Tarvelon::Player()->SetCurrentCharacter(engine::Hash("redhead"), false);
  }
}

/// No character of the roster has a legendary mission, so these runs give one to the first character, with a tree for
/// its dispatcher.
class LegendaryDispatcherTest : public BonusTest {
 protected:
  // The edit must be made before a test builds its track and takes up the mission. With a chance
  // of 1, the dispatcher's appearance depends only on the ground.
  void SetUp() override {
    driver.Game();
    missions = engine::LoadAsset<engine::DataAsset>("characters/missions");
    const_cast<engine::Json&>(missions->data)
        .Set("redhead", engine::Json::Parse(R"({"type": "LEGENDARY", "legendaryDispatcherChance": 1,
                                                "legendaryDispatcherName": "tree"})"));
  }

  /// Builds the track, takes up the mission and reports distances until the dispatcher stands, or they run out.
  engine::SceneObject* Dispatch(std::string_view floor, std::string_view objects = "") {
    BuildTrack(floor, BONUSES + std::string(objects));
    TakeMission("redhead");
    Tarvelon::Pools()->CreatePool(engine::Hash("tree"));
    // Stops at the first report that brings a tree. After five without one the result is null,
    // which some cases expect.
    for (int report = 0; report < 5 && Active("tree").empty(); ++report) Report(1000);
    return Active("tree").empty() ? nullptr : Active("tree").front();
  }

  engine::Asset<engine::DataAsset> missions;
};

TEST_F(LegendaryDispatcherTest, StandsOnlyOnFreeGroundThatIsNearlyLevel) {
  const struct {
    const char* floor;
    const char* objects;
    // The expected rotation in degrees, or nothing where no dispatcher may stand. The second floor
    // rises 890.4 over 5050, a slope of 10 degrees; the fourth rises 2915.7, about 30, which is
    // too steep. The last floor is level but has an obstacle 5 units above it.
    std::optional<float> turn;
  } cases[] = {
      {LEVEL, "", 0},
      {"[[[-50, -8.8], [5000, 881.6]]]", "", 10},
      {"[[[-50, 8.8], [5000, -881.6]]]", "", -10},
      {"[[[-50, -28.9], [5000, 2886.8]]]", "", std::nullopt},
      {LEVEL, R"({"layer": "SolidObstacle", "components": {"EdgeCollider": {"paths": [[[-50, 5], [5000, 5]]]}}},)",
       std::nullopt},
  };
  for (const auto& [floor, objects, turn] : cases) {
    SCOPED_TRACE(std::string(floor) + objects);
    const engine::SceneObject* dispatcher = Dispatch(floor, objects);
    ASSERT_EQ(dispatcher != nullptr, turn.has_value());
    if (!dispatcher) continue;
    const engine::Vec2 place = PlaceOf(dispatcher);
    // The right edge of the view is 1, so 1.2 is a fifth of the view's width beyond it: the tree
    // appears out of sight.
    EXPECT_NEAR(engine::Camera::Main()->WorldToViewport({place, 0}).x, 1.2, 0.01);
    // The ray starts 5 above the tree and reaches 5 below it, and it meets only the floor layer.
    const auto ground =
        engine::Use<engine::Physics>().Raycast(place + engine::Vec2{0, 5}, {0, -1}, 10, engine::LayersNamed({"Floor"}));
    ASSERT_TRUE(ground);
    EXPECT_NEAR(place.y, ground->point.y, 0.01);
    EXPECT_NEAR(dispatcher->GetTransform().Rotation(), *turn, 0.1);
    Report(1000);
    EXPECT_THAT(Active("tree"), testing::SizeIs(1)) << "one at a time";
    // A tree left standing would make the next Dispatch return it at once, without a single
    // report.
    Tarvelon::Pools()->FreeAll();
  }
}

TEST_F(LegendaryDispatcherTest, IsTakenBackOnceTheRunnerHasPassedIt) {
  const engine::SceneObject* dispatcher = Dispatch(LEVEL);
  ASSERT_TRUE(dispatcher);
  // Dispatch leaves the runner where the track put it, and it has to run for the tree to fall
  // behind.
  runner->StartRun();
  // Distances come by the metre, ten units apart.
  EXPECT_THAT(LeadWhenFreed(*dispatcher, 20), testing::AllOf(testing::Lt(-14), testing::Gt(-26)));
}

}  // namespace
}  // namespace TarvelonRunner::test
