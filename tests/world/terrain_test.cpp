/*
 * These tests boot the game with settings that bring one feature of the endless track close and
 * push the others out of reach, then run a shielded runner while a callback watches the chain of
 * chunks. They cover threats, difficulty, cave passages, ground fill, ornaments, corpses and
 * markers, the reported run result and the tutorial. BootWith comes before StartRun, since the run
 * is laid out from the settings. The last chunk of the chain serves as the sign of progress: a new
 * one there means that something was just laid. Further tests call pure functions or let the
 * autopilot play.
 */
#include <gmock/gmock.h>

#include <mutex>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/color_text.h"
#include "engine/render/particle_system.h"
#include "engine/render/path_terrain.h"
#include "engine/scene/world.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "platform/stored_settings.h"
#include "runner/body/body_parts.h"
#include "runner/camera/camera_setter.h"
#include "runner/player/player_gameplay_status.h"
#include "world/scenery/texture_offsets.h"
#include "world/terrain/chunk_object.h"
#include "world/terrain/mockup_floor.h"
#include "world/terrain_test.h"
#include "world/threats/shipped_table.h"
#include "world/threats/threats.h"

namespace TarvelonRunner::test {
namespace {

using engine::Use;
using engine::Vec2;
using engine::World;
using testing::ElementsAre;
using Kind = Chunk::RuntimeType;

TEST(DifficultyTest, RisesThroughEachStretchFromAHigherStart) {
  // With stretches of 100 each one starts 0.01 higher and climbs to 1. At 250 the start is 0.02
  // and half of the remaining 0.98 is added, which gives 0.51. At 20010 the start itself would be
  // 2, so the result is held at 1.
  const std::pair<float, float> cases[] = {{0, 0}, {50, 0.5f}, {100, 0.01f}, {250, 0.51f}, {20010, 1}};
  for (const auto& [meters, difficulty] : cases) {
    EXPECT_NEAR(TerrainBuilder::DifficultyAt(meters, 100), difficulty, 1e-4) << meters;
  }
}

TEST(MockupFloorTest, BridgesPitsAndRampsUpWalls) {
  // The two points at -9 are the bottom of the pit; they go, and (5, 0) joins (9, 0). The wall at
  // x = 20 loses its foot, so the floor climbs from (9, 0) straight to (20, 2).
  const std::vector<Vec2> ground[] = {{{0, 0}, {5, 0}, {5.4f, -9}, {9, -9}, {9, 0}, {20, 0}, {20, 2}, {30, 2}}};
  EXPECT_THAT(MockupFloor::Bridge(ground), ElementsAre(Vec2{0, 0}, Vec2{5, 0}, Vec2{9, 0}, Vec2{20, 2}, Vec2{30, 2}));
}

// Also one that the table adds.
TEST_F(TerrainTest, EveryThreatIsAnnouncedActsAndLeavesNothingBehind) {
  // A threat falls due with every metre, while the change of environment lies at 9000 and cannot
  // interrupt with a cave.
  BootWith(R"("terrainFirstThreatPositionInMeters": 1, "terrainThreatsFrequencyInMetersRunner": 1,
              "terrainChangeFrequencyInMeters": 9000)",
           "redhead", TableWithAStar().Dump());
  // Checked first, because without the added threat the loop over all of them would pass with one
  // fewer.
  ASSERT_TRUE(Threats::WithHashtag("gold-star"));
  StartRun();
  // For each threat that rains, the name of the object it drops and how many it must drop.
  const std::map<std::string, std::pair<std::string, int>> rains = {
      {"chickenstorm", {"chicken-storm", 15}}, {"acidrain", {"acid-rain", 20}}, {"anvil", {"anvil", 10}}};
  std::set<std::string> seen;
  // The test does not choose which threat comes, so repeats are ended at once and 60 picks bound
  // the search.
  for (int picks = 0; seen.size() < Threats::ALL.size() && picks < 60; ++picks) {
    ASSERT_TRUE(RunShieldedUntil([&] { return Builder().CurrentThreat(); }, 10));
    const Threat& threat = *Builder().CurrentThreat();
    SCOPED_TRACE(threat.Hashtag());
    if (!seen.insert(threat.Hashtag()).second) {
      // Also shows that the generator goes on when a threat is ended from outside.
      Builder().DeactivateThreat();
      continue;
    }
    const auto played = [this](const char* sound) { return scenario.Read(std::string("played:") + sound).AsInt(); };
    // Taken before the threat becomes active, so that its own sounds are counted by the comparison
    // below.
    const int warnings = played("sounds/world/threat-warning"), thunders = played("sounds/world/thunder"),
              showers = played("sounds/world/acid-rain-loop");
    ASSERT_TRUE(RunShieldedUntil([&] { return threat.CurrentState() == Threat::State::ACTIVE; }, 20));
    EXPECT_EQ(Gravity(), threat.Hashtag() == "halfgravity" ? -30 : -40);

    const auto rain = rains.find(threat.Hashtag());
    // Holds the drops seen on the previous frame. One that stays for many frames is counted once,
    // while a pooled copy that was away for a frame and comes back counts as a new drop.
    std::set<const engine::SceneObject*> inPlay;
    std::set<float> ownChunks;
    int drops = 0;
    bool announced = false;
    const auto observe = [&] {
      announced |= BannerShows();
      std::set<const engine::SceneObject*> now;
      for (const auto& chunk : Builder().Chunks()) {
        // Kept by position and not by name, so that two copies of the same chunk count as two.
        if (chunk->threatIndex == threat.ChunksHash()) ownChunks.insert(chunk->GetTransform().Position().x);
        chunk->Object().ForEachInTree([&](const engine::SceneObject& object) {
          if (rain == rains.end() || object.name != rain->second.first) return;
          now.insert(&object);
          drops += !inPlay.contains(&object);
        });
      }
      inPlay = now;
      // The frame that ends the threat is observed too, so what is left in inPlay afterwards is
      // what the threat failed to take away.
      return Builder().CurrentThreat() != &threat || threat.CurrentState() != Threat::State::ACTIVE;
    };
    ASSERT_TRUE(RunShieldedUntil(observe, 60));
    EXPECT_TRUE(announced);
    EXPECT_EQ(played("sounds/world/threat-warning"), warnings + 1);
    // The acid rain comes with thunder and the sound of rain.
    const bool acid = threat.Hashtag() == "acidrain";
    // The bool adds one for the acid rain and nothing for the others.
    EXPECT_EQ(played("sounds/world/thunder"), thunders + acid);
    EXPECT_EQ(played("sounds/world/acid-rain-loop"), showers + acid);
    EXPECT_EQ(drops, rain == rains.end() ? 0 : rain->second.second);
    EXPECT_THAT(inPlay, testing::IsEmpty());
    // A threat of the one-chunk kind must have laid exactly one chunk of its own, and no other
    // kind may have done so.
    EXPECT_EQ(ownChunks.size() == 1, dynamic_cast<const OneChunkThreat*>(&threat) != nullptr);
    EXPECT_EQ(Gravity(), -40);
  }
  EXPECT_EQ(seen.size(), Threats::ALL.size());
}

TEST_F(TerrainTest, TheFirstThreatIsDueFromTheStartAndTheNextFromTheBillboard) {
  BootWith(R"("terrainFirstThreatPositionInMeters": 30, "terrainThreatsFrequencyInMetersRunner": 40,
              "terrainChangeFrequencyInMeters": 9000)");
  StartRun();
  std::vector<float> picks;
  float billboard = -1;
  const Threat* held = nullptr;
  const Chunk* last = Builder().Chunks().back().Get();
  ASSERT_TRUE(RunShieldedUntil(
      [&] {
        const Chunk* now = Builder().Chunks().back().Get();
        // Taken on the frame the billboard is laid, and only for the first one, since the second
        // wait is measured from there.
        if (now != last && now->runtimeType == Kind::Billboard && billboard < 0) billboard = Builder().PseudoDistance();
        last = now;
        // Counts a pick only on the frame where a threat follows none, so a threat held for long
        // is entered once.
        if (Builder().CurrentThreat() && !held) picks.push_back(Builder().PseudoDistance());
        held = Builder().CurrentThreat();
        return picks.size() == 2;
      },
      150))
      << testing::PrintToString(picks) << " " << billboard << " " << Builder().PseudoDistance();
  EXPECT_NEAR(picks[0], 31, 2);
  // Makes sure the billboard was seen, and after the first pick; otherwise the difference below
  // would mean nothing.
  ASSERT_GT(billboard, picks[0]);
  EXPECT_NEAR(picks[1] - billboard, 40.5f, 1);
}

TEST_F(TerrainTest, AChunkOfADifficultyThatHasNoneIsTakenFromTheRestChunks) {
  BootWith(
      R"("terrainFirstThreatPositionInMeters": 9000, "terrainChangeFrequencyInMeters": 9000,
              "terrainDifficultyFrequencyInMeters": 10, "terrainChunksDifficulty": {)"
      R"("first-ditch": 0.1, "doorstep": 0.1, "boulder": 0.1, "campsite": 0.1, "hilltop": 0.1, "fallen-wood": 0.1, "spring": 0.1, "lookout": 0.1, "stairs": 0.1, "twin-ditches": 0.1, "sawmill": 0.1, "hot-springs": 0.1, "stampede": 0.1, "high-bank": 0.1, "valley": 0.1, "quarry": 0.1, "gorge": 0.1, "cliff": 0.1, "islands": 0.1, "gauntlet": 0.1, "moat": 0.1, "ambush": 0.1, "ziggurat": 0.1, "badlands": 0.1)"
      R"(})");
  StartRun();
  std::set<Kind> laid;
  const Chunk* last = Builder().Chunks().back().Get();
  // The callback never says that it is done, so the run lasts the full 20 seconds and its result
  // is left unread.
  RunShieldedUntil(
      [&] {
        const Chunk* now = Builder().Chunks().back().Get();
        if (now != last) laid.insert(now->runtimeType);
        last = now;
        return false;
      },
      20);
  // The set sorts by the value of the kind, so this is not the order in which they were laid. It
  // says that both kinds came and nothing else did.
  EXPECT_THAT(laid, ElementsAre(Kind::Easy, Kind::Rest));
}

TEST(EnvironmentPicturesTest, OnlyTheEnvironmentInUseIsOnTheDeviceButForTheWholeOfAChange) {
  const struct {
    std::string_view current;
    bool changing;
    std::vector<std::string> kept;
  } cases[] = {
      {"forest", false, {"environments/forest"}},
      {"snow", false, {"environments/snow"}},
      {"desert", true, {"environments/forest", "environments/desert", "environments/snow", "environments/cave"}},
  };
  for (const auto& [current, changing, expected] : cases) {
    // The list pairs each package with whether it is to be kept, so those to be let go are named
    // as well and the count stays at four during a change.
    const auto pictures = TerrainBuilder::EnvironmentPictures(current, changing);
    // Each package is named once, kept or not.
    EXPECT_EQ(pictures.size(), 4u);
    std::vector<std::string> kept;
    for (const auto& [package, on] : pictures) {
      if (on) kept.push_back(package);
    }
    EXPECT_EQ(kept, expected) << current << (changing ? ", changing" : "");
  }
}

TEST_F(TerrainTest, CavePassageChangesTheEnvironmentOutOfSight) {
  BootWith(R"("terrainFirstThreatPositionInMeters": 9000, "terrainChangeFrequencyInMeters": 10)");
  StartRun();
  const Session& session = *Tarvelon::Session();
  const CameraSetter& camera = *Use<World>().FindComponent<CameraSetter>();
  const std::string before = session.Environment()->Name();
  ASSERT_TRUE(RunShieldedUntil([&] { return session.caveLoaded; }, 30));

  std::vector<std::string> laid;
  const Chunk* last = Builder().Chunks().back().Get();
  bool changed = false;
  const auto observe = [&] {
    // The exchange stores the newest chunk and gives back the former one, so the branch is taken
    // once for each chunk. Rest chunks are entered under one word, because which of them is laid
    // does not matter here.
    if (const Chunk* newest = Builder().Chunks().back().Get(); std::exchange(last, newest) != newest) {
      laid.push_back(newest->runtimeType == Kind::Rest ? "rest" : newest->Object().name);
    }
    if (!changed && session.Environment()->Name() != before) {
      changed = true;
      // This is the very frame of the change: the camera must already be close and the entrance
      // gone, or the player would see the ground turn.
      EXPECT_TRUE(camera.UltraCloseUp());
      EXPECT_EQ(driver.Find("CaveEntrance"), nullptr) << "the entrance is still in the chain";
    }
    return !session.caveLoaded;
  };
  ASSERT_TRUE(RunShieldedUntil(observe, 60));
  // Starts with the first chunk laid after the passage was loaded; the one that was last at that
  // moment is not in the list.
  EXPECT_THAT(laid, ElementsAre("rest", "rest", "CaveEntrance", "CrystalCave", "MineCave", "MushroomCave", "CaveExit",
                                "rest", "rest", "rest"));
  EXPECT_TRUE(changed);
  EXPECT_FALSE(camera.UltraCloseUp());
  // Once each, as the camera closes in and as the runner comes out.
  Play("expect played:sounds/world/cave-in == 1\nexpect played:sounds/world/cave-out == 1");

  // A run that ends in the next passage must not leave the mark on the session.
  ASSERT_TRUE(RunShieldedUntil([&] { return session.caveLoaded; }, 30));
  Play("kill");
  // Dismisses whichever prompt is up, one try a frame, until the builder is gone, which tells that
  // the old track has been torn down. The session outlives it, so the mark can still be read.
  const auto isReloaded = [&] {
    for (const char* button : {"revive_dismissButton", "advert_closeButton"}) {
      if (driver.WhyNotTappable(button).empty()) driver.Tap(button);
    }
    return !builder;
  };
  ASSERT_TRUE(driver.WaitUntil(isReloaded, 60));
  EXPECT_FALSE(session.caveLoaded);
}

TEST_F(TerrainTest, TheFillOfTheGroundRunsOnFromChunkToChunk) {
  BootWith(R"("terrainFirstThreatPositionInMeters": 9000, "terrainChangeFrequencyInMeters": 10)");
  // Whole tiles at the world's origin, for every piece of ground: then they all agree wherever they meet.
  const auto phaseAtOrigin = [](const engine::PathTerrain& ground) {
    // Subtracts the ground's position, counted in tiles, from its fill offset. With tiles 10 wide,
    // a piece at 25 with offset 2.5 gives 0, and one at 45 with offset 0.5 gives -4. Both are
    // whole, so the pattern meets. The vertical part has the opposite sign.
    const Vec2 tile = ground.FillTile().value();
    const Vec2 origin = ground.GetTransform().Position().XY();
    const Vec2 phase = ground.fillOffset - Vec2{origin.x / tile.x, -origin.y / tile.y};
    // The distance to the nearest whole number, the larger of the two axes.
    return std::max(std::abs(phase.x - std::round(phase.x)), std::abs(phase.y - std::round(phase.y)));
  };
  std::set<std::string> seen;
  // Checks the chunks and also reports whether a cave is loaded, so that it can serve directly as
  // the condition of a wait.
  const auto checkAll = [&] {
    for (const auto& chunk : Builder().Chunks()) {
      chunk->Object().ForEachInTree([&](const engine::SceneObject& layer) {
        if (layer.name != "Ground" && layer.name != "Ceiling") return;
        SCOPED_TRACE(chunk->Object().name + "/" + layer.name);
        seen.insert(chunk->Object().name + "/" + layer.name);
        ASSERT_TRUE(layer.GetComponent<TerrainFillOffset>());
        EXPECT_LT(phaseAtOrigin(layer.Require<engine::PathTerrain>()), 1e-3);
      });
    }
    return Tarvelon::Session()->caveLoaded;
  };
  // Behind the menus, then through a cave passage.
  driver.WaitUntil([&] { return checkAll() && false; }, 2);
  StartRun();
  ASSERT_TRUE(RunShieldedUntil(checkAll, 30));
  // Turned round, the same check now runs until the passage is over.
  ASSERT_TRUE(RunShieldedUntil([&] { return !checkAll(); }, 60));
  // Without this the test would pass even if no such ground had been met.
  EXPECT_THAT(seen, testing::IsSupersetOf({"CaveEntrance/Ground", "MineCave/Ceiling", "CaveExit/Ground"}));
}

TEST_F(TerrainTest, FarOrnamentsKeepTheirOwnOrderButTakeTheSortingLayerAndColourOfTheirGround) {
  BootWith("");
  int checked = 0;
  for (const auto& chunk : Builder().Chunks()) {
    chunk->Object().ForEachInTree([&](engine::SceneObject& point) {
      // A point that has nothing placed on it has no child to look at.
      if (!point.GetComponent<ChunkObject>() || point.ChildCount() == 0) return;
      engine::SceneObject& placed = point.Child(0);
      if (!placed.name.starts_with("far-")) return;
      // The ground is the parent of the point, and the ornament hangs one level below the point.
      const auto& ground = point.Parent()->Require<engine::PathTerrain>();
      SCOPED_TRACE(chunk->Object().name + "/" + placed.name);
      placed.ForEachInTree([&](engine::SceneObject& part) {
        const auto* renderer = part.GetComponent<engine::Renderer>();
        if (!renderer) return;
        ++checked;
        EXPECT_EQ(renderer->sortingOrder, -1);
        EXPECT_EQ(renderer->sortingLayer, ground.sortingLayer);
        EXPECT_EQ(renderer->tint, ground.color);
      });
    });
  }
  // Guards against a pass in which no far ornament was found.
  EXPECT_GT(checked, 0);
}

TEST_F(TerrainTest, ARunnerCutInTwoLeavesATrailOfBloodUntilItDies) {
  BootWith(R"("terrainFirstThreatPositionInMeters": 9000)", "krailo");
  StartRun();
  const engine::ParticleSystem& bleeding = driver.Find("Bleeding")->Require<engine::ParticleSystem>();
  EXPECT_EQ(bleeding.startColor, engine::ParseColor("#a6e05a"));
  // Waits by the game's clock. The limit is a second longer than the span, so that reaching the
  // time ends the wait and not the limit.
  const auto runFor = [&](double seconds) {
    const double until = engine::Time().Now() + seconds;
    ASSERT_TRUE(RunShieldedUntil([&] { return engine::Time().Now() >= until; }, seconds + 1));
  };
  runFor(1);
  // A whole runner must not bleed, so the particles counted later come from the cut.
  EXPECT_EQ(bleeding.ParticleCount(), 0);

  ASSERT_TRUE(Runner().HurtBodyPart(BodyParts::LOWER_TORSO, 1000));
  runFor(1);
  EXPECT_GT(bleeding.ParticleCount(), 5);
  ASSERT_TRUE(RunShieldedUntil([] { return Runner().IsDead(); }, 5));
  driver.Wait(1);
  // By now the drops already in the air must have faded too, not only the source have stopped.
  EXPECT_EQ(bleeding.ParticleCount(), 0);
}

TEST_F(TerrainTest, CorpsesAndMarkersStandOnTheGroundAtTheirDistances) {
  constexpr int BEST = 270;
  constexpr float UNITS_PER_METRE = 1 / 0.6f;
  BootWith(R"("corpsesChances": 1, "terrainFirstThreatPositionInMeters": 9000)");
  // The best distance decides where its marker stands, so it is set before the run that is
  // examined.
  Tarvelon::Player()->SetStatistics(BEST, 1, BEST);
  Play("fail advert-load on");
  StartRun();
  // The first run only serves to get back to the menu with these statistics in place; the sights
  // are looked for in the second.
  Play("kill\nwait-until tappable:menu_main_playButton == true\nwait 1");
  // Ordered by distance, so that one run passes them in turn, and a multimap because two scores
  // may be equal.
  std::multimap<int, std::string> sights = {{BEST, "AirDancer"}, {100, "HundredMetersBoard"}};
  for (const auto& [handle, score] : Tarvelon::Game()->RandomGlobalHighScores()) {
    // Leaves out scores too far to run to, and those within 60 of the best, where the marker
    // stands.
    if (score < 720 && std::abs(score - BEST) > 60) sights.emplace(score, "Corpse of " + handle);
  }
  // At least one corpse must have joined the two markers.
  ASSERT_GT(sights.size(), 2u);

  StartRun();
  for (const auto& [metres, name] : sights) {
    SCOPED_TRACE(name);
    // 270 metres lie at x = 450.
    const float x = static_cast<float>(metres) * UNITS_PER_METRE;
    ASSERT_TRUE(RunShieldedUntil([&] { return Runner().GetTransform().Position().x > x; }, 90));
    ASSERT_TRUE(driver.Find(name));
    const Vec2 place = driver.Find(name)->GetTransform().Position().XY();
    EXPECT_NEAR(place.x, x, 10);
    // Cast at the place where the sight really stands, since it may be up to 10 units from its
    // distance and the ground there may have another height.
    const auto floor = Use<engine::Physics>().Raycast({place.x, 50}, {0, -1}, 100, engine::LayersNamed({"Floor"}));
    ASSERT_TRUE(floor);
    EXPECT_NEAR(place.y, floor->point.y, 0.5);
  }
}

/// The parameter is the seed.
class PacingTest : public TerrainTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The seed must be set before the game boots.
    driver.options.game.seed = GetParam();
    BootWith("");
    StartRun();
  }
};

TEST_P(PacingTest, RunnerWhoNeverJumpsSoonDies) {
  constexpr int FIRST_NORMAL_CHUNK_METERS = 5;
  Play("wait-until movementState == DEAD_STATE");
  // This allows 65 metres.
  Play("expect distance <= " + std::to_string(FIRST_NORMAL_CHUNK_METERS + 60));
}

TEST_P(PacingTest, FirstThreatComesAtAboutAMinuteAndACaveWithinTwo) {
  const double start = engine::Time().UnscaledNow();
  Play("autopilot on\nwait-until threatActive == true 75");
  // Together with the limit above, this puts the first threat between 40 and 75 seconds of real
  // time.
  EXPECT_GT(engine::Time().UnscaledNow() - start, 40);
  Play("wait-until chunk == CaveEntrance 120");
  // Measured from the start of the run, whereas the wait above counts its 120 seconds from the
  // first threat.
  EXPECT_LT(engine::Time().UnscaledNow() - start, 120);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PacingTest, testing::Values(1, 2, 3));

/// The parameters are the first and last of a range of seeds, and how many of them must get there: 8 of 10 in all.
class LongRunTest : public testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(LongRunTest, TheAutopilotPasses300MetresOnMostSeeds) {
  const auto [first, last, needed] = GetParam();
  int passed = 0;
  std::string misses;
  // Stops as soon as enough seeds have passed, so the count cannot exceed what is needed and can
  // be compared for equality.
  for (int seed = first; seed <= last && passed < needed; ++seed) {
    // A new driver for each seed, so that no profile or track is carried over from the one before.
    playtest::Driver driver{playtest::Driver::Options()};
    playtest::Scenario scenario{driver};
    driver.options.game.seed = seed;
    for (const char* step :
         {"wait-until tappable:menu_main_playButton == true", "wait 1", "tap menu_main_playButton", "autopilot on"}) {
      scenario.PlayLine(step);
    }
    const auto& status = driver.Find("PlayScene")->Require<PlayerGameplayStatus>();
    const PlayerCharacterController& runner = *Tarvelon::Session()->characterController;
    driver.WaitUntil([&] { return status.ScaledDistance() > 300 || runner.IsDead(); }, 300);
    // The distance decides, not how the wait ended: a runner who dies just past 300 has passed,
    // and one still alive but short of it when the time runs out has not.
    if (status.ScaledDistance() > 300) {
      ++passed;
    } else {
      misses += "seed " + std::to_string(seed) + " ended in " + Tarvelon::Session()->killerChunkName + "\n";
    }
  }
  EXPECT_EQ(passed, needed) << misses;
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, LongRunTest,
                         testing::Values(std::tuple{1, 4, 3}, std::tuple{5, 8, 3}, std::tuple{9, 10, 2}));

/// A run whose end the test reports itself, and reads from the requests that reach the server.
class RunResultTest : public TerrainTest {
 protected:
  RunResultTest() {
    driver.serverOptions.requestHook = [this](const server::Request& request) {
      // Taken because the hook may run on the server's thread while the test reads the list.
      const std::lock_guard lock(mutex);
      requests.push_back(request.path + " " + request.body);
      return server::Fault();
    };
  }
  void TearDown() override {
    TerrainTest::TearDown();
    // The driver belongs to the base class and outlives the list and the mutex that the hook uses,
    // so the server has to stop before they are destroyed.
    driver.StopServer();
  }
  /// Reports the run now, and tells which of the texts the requests it makes hold.
  std::vector<bool> Report(std::initializer_list<std::string> texts) {
    {
      // Emptied so that only this report is searched. The block ends before the result is pushed,
      // as the hook needs the same lock to enter the requests.
      const std::lock_guard lock(mutex);
      requests.clear();
    }
    driver.Find("PlayScene")->Require<PlayerGameplayStatus>().PushGameResult();
    // Gives the requests time to arrive before the list is read.
    driver.Wait(0.5);
    const std::lock_guard lock(mutex);
    std::vector<bool> found;
    for (const std::string& text : texts) {
      found.push_back(
          std::ranges::any_of(requests, [&](const std::string& seen) { return seen.find(text) != std::string::npos; }));
    }
    return found;
  }

  std::mutex mutex;
  std::vector<std::string> requests;
};

TEST_F(RunResultTest, TheSenderOfTheThreatInPlayIsTheKillerAndATieStillCountsAsABest) {
  BootWith(R"("terrainFirstThreatPositionInMeters": 1, "terrainThreatsFrequencyInMetersRunner": 1)");
  engine::Use<platform::StoredSettings>().SetString("customID", "Ann");
  StartRun();
  Player& player = *Tarvelon::Player();
  const auto distance = [&] {
    return static_cast<int>(driver.Find("PlayScene")->Require<PlayerGameplayStatus>().ScaledDistance());
  };
  ASSERT_TRUE(RunShieldedUntil([&] { return Builder().CurrentThreat() && distance() > 0; }, 10));
  // Reported at once, as the end of the run would with this threat in play.
  Builder().CurrentThreat()->SetFromUsername("Zeus");
  // The best is set to the distance just run, which makes the tie.
  player.SetStatistics(distance(), 1, distance());
  EXPECT_THAT(Report({"Zeus", "OnNewHighScore"}), ElementsAre(true, true));
  // One run was set above, and the report added the second.
  EXPECT_EQ(player.RunsCount(), 2);

  Builder().DeactivateThreat();
  // The best now lies 1000 further than the runner got and no threat is in play, so neither text
  // may appear.
  player.SetStatistics(distance() + 1000, 1, 0);
  EXPECT_THAT(Report({"Zeus", "OnNewHighScore"}), ElementsAre(false, false));
}

/// The parameter is how long the player reads each prompt before acting.
class TutorialCourseTest : public TerrainTest, public testing::WithParamInterface<double> {};

TEST_P(TutorialCourseTest, TheLeastThatALessonAsksForClearsIt) {
  BootWith("");
  Play("tap menu_main_playButton");
  // A short tap for the first lesson and a longer press for the second, both without moving the
  // finger.
  for (const double hold : {0.03, 0.3}) {
    Play("wait-until timeScale < 0.5");
    driver.Wait(GetParam());
    // The prompt must still hold the game back after the slowest reader, at 6 seconds.
    Play("expect timeScale < 0.5");
    driver.Touch({0.5f, 0.5f}, {0.5f, 0.5f}, hold);
    // Three seconds later the runner must have landed and time must run at full speed, or the next
    // lesson's slowdown could not be told from this one.
    Play("wait 3\nexpect movementState == ON_GROUND_STATE\nexpect timeScale == 1");
  }
  EXPECT_TRUE(driver.WaitUntil([] { return Tarvelon::Player()->RunningTutorialDone(); }, 10));
}

INSTANTIATE_TEST_SUITE_P(QuickAndSlowReaders, TutorialCourseTest, testing::Values(0.0, 2.5, 5.0, 6.0));

}  // namespace
}  // namespace TarvelonRunner::test
