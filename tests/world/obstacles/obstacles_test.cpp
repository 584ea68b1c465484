/*
 * The tests set obstacles from the pools in front of a runner, play frames until they are behind,
 * and compare the outcome with an expected one. For hazards the expectation comes from a JSON
 * table, and one test holds that table against the shipped assets so that neither can drift from
 * the other. StartAfresh has to come before Place, which measures from the runner's position, and
 * before Pass, which takes a missing body part for new harm. The remaining tests follow falling
 * drops, launchers, slow motion, the coin sack and the campfire.
 */
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/physics/body.h"
#include "engine/scene/object_template.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/profile/player.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/time/time_manager.h"
#include "meta/missions/characters_missions_managers.h"
#include "playtest/autopilot.h"
#include "runner/body/ragdoll.h"
#include "world/obstacles/falling_behavior.h"
#include "world/obstacles/harm_events.h"
#include "world/obstacles/obstacle_test.h"
#include "world/obstacles/slow_time_scale_area.h"

namespace TarvelonRunner::test {
namespace {

// The position of a value is also its index in HARM_NAMES, so the two must be changed together.
enum class Harm { None, Bruise, Burn, Maiming, Death };

/// In the order of `Harm`.
constexpr std::string_view HARM_NAMES[] = {"none", "bruise", "burn", "maiming", "death"};

// The injury is a path below "sounds/", which Played puts in front of it.
struct Hazard {
  std::string name;
  Harm harm;
  /// What the runner is heard to suffer.
  std::string injury;
};

/// Every obstacle that harms, as `hazards.json` beside this file tells what running into it does.
const std::vector<Hazard>& Hazards() {
  // Read once, on first use. The path is relative, so the tests have to be started from the
  // directory that holds "tests". If reading throws, the static stays unset and the next call
  // tries again.
  static const std::vector<Hazard> hazards = [] {
    const char* path = "tests/world/obstacles/hazards.json";
    std::ifstream file(path);
    if (!file) throw std::runtime_error(fmt::format("{} cannot be read", path));
    const engine::Json table = engine::Json::Parse(std::string{std::istreambuf_iterator<char>(file), {}});
    std::vector<Hazard> list;
    for (const auto& [name, hazard] : table.Members()) {
      // The index found becomes the enum value: "burn" stands at 2, which is Harm::Burn. An
      // unknown word stops the test here, before it could be cast to a value outside the enum.
      const auto harm = std::ranges::find(HARM_NAMES, hazard.At("harm").AsString());
      if (harm == std::end(HARM_NAMES)) throw std::runtime_error(fmt::format("{}: {} has no such harm", path, name));
      list.push_back({name, static_cast<Harm>(harm - std::begin(HARM_NAMES)), hazard.At("injury").AsString()});
    }
    return list;
  }();
  return hazards;
}

/// What the falling threats drop.
const struct {
  const char* name;
  Harm harm;
} DROPS[] = {{"anvil", Harm::Bruise}, {"acid-rain", Harm::Burn}, {"chicken-storm", Harm::Bruise}};

class HazardTest : public ObstacleTest {
 protected:
  /// Runs on until the obstacle is behind, and tells the worst that it did.
  Harm Pass(engine::SceneObject& obstacle) {
    // The handlers write to this local, so they must not be called after Pass returns; they are
    // registered under a listener that lives no longer than the call.
    Harm harm = Harm::None;
    const engine::Tracked listener;
    for (HitEvent* hit : obstacle.GetComponents<HitEvent>()) {
      hit->hitListeners.Add(&listener, [&](const std::string&, bool, int, int) { harm = Harm::Bruise; });
    }
    for (BurnEvent* burn : obstacle.GetComponents<BurnEvent>()) {
      burn->CharacterBurned.Add(&listener, [&] { harm = Harm::Burn; });
    }
    // Death ends the wait too, since a dead runner may never get 4 units past the obstacle.
    const auto isOver = [&] { return runner->IsDead() || Position().x > obstacle.GetTransform().Position().x + 4; };
    EXPECT_TRUE(driver.WaitUntil(isOver, 8)) << "the runner is stuck";
    // The worst comes first: a runner who is hit and also loses an arm counts as maimed, whatever
    // the handlers heard.
    return runner->IsDead() ? Harm::Death : PartsLeft() < BodyParts::COUNT ? Harm::Maiming : harm;
  }

  // The count keeps growing over a test, so callers take it before and after and compare.
  int Played(std::string_view sound) { return scenario.Read(fmt::format("played:sounds/{}", sound)).AsInt(); }

  void RunIntoEveryHazard() {
    for (const auto& [name, harm, injury] : Hazards()) {
      // At every point of the stride, which must not step over it, and with copies that have been used before.
      for (float ahead = 20; ahead < 26; ahead += 0.75f) {
        // Eight distances, from 20 to 25.25.
        SCOPED_TRACE(fmt::format("{} at {}", name, ahead));
        StartAfresh();
        const int heard = Played(injury), flops = Played("runner/flop");
        // Heard as in a run, with the obstacles at full volume.
        Tarvelon::Audio()->SetSnapshot(1, 0);
        scenario.Read("loudness");
        EXPECT_EQ(Pass(Place(name, ahead)), harm);
        EXPECT_GT(Played(injury), heard);
        // A lost part falls with a flop, and the blow, the wound and the fall together must not clip.
        EXPECT_EQ(Played("runner/flop") > flops, PartsLeft() < BodyParts::COUNT);
        EXPECT_LT(scenario.Read("loudness").AsDouble(), 1);
        if (harm == Harm::Death) {
          // Reading the name also clears it, so a later death cannot pass on the name left by this
          // one.
          EXPECT_EQ(std::exchange(Tarvelon::Session()->killerObstacle, ""), name);
        }
      }
    }
  }

  void JumpEveryHazard() {
    for (const auto& [name, harm, injury] : Hazards()) {
      StartAfresh();
      driver.beforeFrame = playtest::Autopilot();
      // The 40 units leave the autopilot room to see the obstacle and time its jump.
      EXPECT_EQ(Pass(Place(name, 40)), Harm::None) << name;
      playtest::Autopilot::Release();
    }
  }
};

TEST_F(HazardTest, EveryObstacleThatHarmsIsAmongThoseTested) {
  StartAfresh();
  std::set<std::string> tested;
  for (const auto& hazard : Hazards()) tested.insert(hazard.name);
  for (const auto& drop : DROPS) tested.insert(drop.name);
  int harmful = 0;
  for (const engine::AssetEntry& entry : engine::Use<engine::Assets>().Open("obstacles").Entries()) {
    if (entry.kind != engine::ObjectTemplate::KIND) continue;
    const auto original = engine::LoadAsset<engine::ObjectTemplate>("obstacles/" + entry.name);
    bool harms = false;
    original->Root().GetScene().ForEachObject([&](engine::SceneObject& object) {
      // The visit goes through all objects of the template, so a harmful component on a child
      // counts as well, and a later harmless object must not undo the finding.
      harms = harms || object.GetComponent<HitEvent>() || object.GetComponent<KillEvent>() ||
              object.GetComponent<LoseArmEvent>() || object.GetComponent<BurnEvent>() ||
              object.GetComponent<PitEvent>();
    });
    harmful += harms;
    // This works both ways: it fails for a harmful asset that is not tested and for a harmless one
    // that is.
    EXPECT_EQ(tested.contains(entry.name), harms) << entry.name;
  }
  // Catches what the loop cannot: a name in the table without an asset is never visited, and
  // leaves this count one short.
  EXPECT_EQ(harmful, std::ssize(tested));
}

TEST_F(HazardTest, EachDoesItsHarmUnlessItIsJumped) {
  // Running into them comes first, while no autopilot steers the driver.
  RunIntoEveryHazard();
  JumpEveryHazard();
}

TEST_F(HazardTest, EachDoesItsHarmUnlessItIsJumpedAtTopSpeedToo) {
  RunAtTopSpeed();
  RunIntoEveryHazard();
  JumpEveryHazard();
}

TEST_F(HazardTest, TheShieldCarriesTheRunnerThroughEveryOne) {
  StartAfresh();
  engine::SceneObject& shield = Place("shield", 5);
  ASSERT_EQ(Pass(shield), Harm::None);
  ASSERT_TRUE(runner->IsImmune());
  // One runner goes through the whole table without a fresh start, so a part lost to one hazard
  // would show up as maiming in the later passes.
  for (const auto& [name, harm, injury] : Hazards()) {
    const int struck = Played("runner/shield-hit");
    runner->Immune(false);
    EXPECT_EQ(Pass(Place(name, 6)), Harm::None) << name;
    // Once, though every part of the body passes through it.
    EXPECT_EQ(Played("runner/shield-hit"), struck + 1) << name;
    // Compared with zero and not with an earlier count, because no hazard in this test may have
    // injured the runner at all.
    EXPECT_EQ(Played(injury), 0) << name;
  }
}

TEST_F(HazardTest, LavaSwallowsTheBodyWhereItWentIn) {
  StartAfresh();
  engine::SceneObject& pit = Place("lava-pit", 10);
  Pass(pit);
  // Pass returns as soon as the runner is dead, so the body needs this second to sink.
  driver.Wait(1);
  const engine::Vec3 hip = runner->Object().Require<Ragdoll>().GetBoneTransform("hip").Position();
  EXPECT_LT(hip.y, -3);
  EXPECT_NEAR(hip.x, pit.GetTransform().Position().x, 2);
}

TEST_F(HazardTest, FallingThingsLandOnceAlongTheSlopeAndFallAgainWhenReused) {
  for (const char* name : {"anvil", "acid-rain", "chicken-storm"}) {
    SCOPED_TRACE(name);
    // The slope rises 50 over 200 units, so the ground at x is (x - 10) / 4 high, 15 at x = 70,
    // and its angle is atan(0.25), about 14 degrees.
    BuildTrack("[[[-50, 0], [10, 0], [210, 50]]]");
    // Round the pool and on to the copies that have landed before.
    for (float height = 30; height < 52; ++height) {
      engine::SceneObject& drop = Place(name, 90, height);
      // Must hold for a reused copy as well, although an anvil ends each fall in another layer.
      EXPECT_EQ(drop.GetLayer(), engine::LayerNamed("Obstacle"));
      driver.Wait(3);
      const engine::Vec3 landed = drop.GetTransform().Position();
      // It was placed 90 ahead, so landing short of 80 shows that it fell at a slant.
      EXPECT_LT(landed.x, 80);
      EXPECT_NEAR(landed.y, (landed.x - 10) / 4, 0.05);
      EXPECT_NEAR(drop.GetTransform().Rotation(), 14, 0.1);
      EXPECT_EQ(drop.GetLayer() == engine::LayerNamed("SolidObstacle"), drop.name == "anvil");
      Tarvelon::Pools()->FreeInstance(drop);
    }
  }
}

TEST_F(HazardTest, WhatAThreatDropsLandsAheadAndHurtsButDoesNotBarTheWay) {
  for (const auto& [name, harm] : DROPS) {
    StartAfresh();
    // Where a threat starts a drop of the middle lead.
    engine::SceneObject& drop = Place(name, 50);
    // Raises the drop so that a fall at its own angle covers 25 units sideways: 25 up for 45
    // degrees, about 43 for 60.
    drop.GetTransform().Translate(
        {0, 25 * std::tan(drop.Require<FallingBehavior>().FallingAngle() * engine::DEG_TO_RAD)});
    // The body turning kinematic is the sign that the drop has landed.
    driver.WaitUntil([&] { return drop.Require<engine::Body>().GetBodyType() == engine::BodyType::Kinematic; }, 3);
    EXPECT_NEAR(drop.GetTransform().Position().x - Position().x, 12, 4) << name;
    EXPECT_EQ(Pass(drop), harm) << name;
  }
}

TEST_F(ObstacleTest, LaunchersSlowTheGameUntilTheyHaveThrownTheRunner) {
  for (const char* name : {"geyser", "unicorn", "unicorn-golden", "unicorn-golden"}) {
    SCOPED_TRACE(name);
    StartAfresh();
    Tarvelon::Chronos()->EnableSlowTime();
    Place(name, 10);
    // The three waits must be met in this order: slowed on approach, then thrown, then back at
    // full speed within a second.
    Play("wait-until timeScale < 0.7 2\nwait-until movementState == IMPULSE_STATE 3\nwait-until timeScale == 1 1");
  }
}

TEST_F(ObstacleTest, TheSackPaysOnceThoughEveryPartTouchesIt) {
  StartAfresh();
  const int before = Tarvelon::Player()->TweetCoins();
  Place("coin-sack", 5);
  driver.Wait(2);
  // A second payment would bring the sum to about 50, far outside the tolerance.
  EXPECT_NEAR(Tarvelon::Player()->TweetCoins() - before, 25, 3);
}

TEST_F(ObstacleTest, SlowMotionLastsUntilTheLastAttachedPartHasLeft) {
  StartAfresh();
  Tarvelon::Chronos()->EnableSlowTime();
  // Set 500 units away so that the runner does not reach it, and only the contacts made by hand
  // count.
  auto& area = *Place("geyser", 500).GetComponentInChildren<SlowTimeScaleArea>();
  for (int part : {BodyParts::UPPER_HEAD, BodyParts::UPPER_HEAD, BodyParts::LOWER_TORSO, BodyParts::LEFT_LEG}) {
    area.StartCollision(*runner, part);
  }
  // The head came in twice and leaves once. It must be counted once, or time would still be slow
  // after the torso and leg are gone.
  area.StopCollision(*runner, BodyParts::UPPER_HEAD);
  Play("wait 1\nexpect timeScale < 0.5");
  // The leg goes with the torso, and is never heard of again.
  Play("hurt LOWER_TORSO 100\nwait 1\nexpect timeScale == 1");
  area.StartCollision(*runner, BodyParts::LEFT_LEG);
  Play("wait 0.5\nexpect timeScale == 1");
}

TEST_F(HazardTest, ACampfireThatIsJumpedIsDousedAndCountsOnceForTheMission) {
  StartAfresh();
  Tarvelon::CharactersMissions()->Setup();
  Tarvelon::Pools()->CreatePool(engine::Hash("obstacle-deactivator"));
  driver.beforeFrame = playtest::Autopilot();
  // More often than the pool has copies.
  for (int doused = 1; doused <= 8; ++doused) {
    engine::SceneObject& fire = Place("campfire", 20);
    const engine::AnimationState& flames = fire.Require<ObstacleController>().Front()->State();
    // A copy that was doused in an earlier round must be burning again.
    EXPECT_EQ(flames.Current(0)->name, "idle");
    EXPECT_EQ(Pass(fire), Harm::None);
    driver.Wait(0.5);
    EXPECT_EQ(flames.Current(0)->name, "inactive");
    // Progress is compared only until the mission is complete.
    if (!Tarvelon::CharactersMissions()->Completed()) {
      EXPECT_EQ(Tarvelon::CharactersMissions()->Progress(), doused);
    }
    Tarvelon::Pools()->FreeInstance(fire);
  }
}

}  // namespace
}  // namespace TarvelonRunner::test
