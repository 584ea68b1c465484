#include <gmock/gmock.h>

#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/path_terrain.h"
#include "engine/scene/object_template.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "runner/camera/camera_setter.h"
#include "runner/player/player_character_controller.h"
#include "support/game_test.h"
#include "world/terrain/mockup_floor.h"
#include "world/terrain/terrain_builder.h"
#include "world/threats/threats.h"

namespace TarvelonRunner::test {
namespace {

using engine::Use;
using engine::Vec2;
using engine::World;
using testing::ElementsAre;
using Kind = Chunk::RuntimeType;

TEST(DifficultyTest, RisesThroughEachStretchFromAHigherStart) {
  const std::pair<float, float> cases[] = {{0, 0}, {50, 0.5f}, {100, 0.01f}, {250, 0.51f}, {20010, 1}};
  for (const auto& [meters, difficulty] : cases) {
    EXPECT_NEAR(TerrainBuilder::DifficultyAt(meters, 100), difficulty, 1e-4) << meters;
  }
}

TEST(MockupFloorTest, BridgesPitsAndRampsUpWalls) {
  const std::vector<Vec2> ground[] = {{{0, 0}, {5, 0}, {5.4f, -9}, {9, -9}, {9, 0}, {20, 0}, {20, 2}, {30, 2}}};
  EXPECT_THAT(MockupFloor::Bridge(ground), ElementsAre(Vec2{0, 0}, Vec2{5, 0}, Vec2{9, 0}, Vec2{20, 2}, Vec2{30, 2}));
}

class TerrainTest : public GameTest {
 protected:
  /// `settings` are members to patch into the title's settings.
  void BootWith(const std::string& settings) {
    driver.serverOptions.titlePatch = R"({"settings": {)" + settings + "}}";
    Play("wait-until tappable:menu_main_playButton == true\nwait 1");
  }
  void StartRun() {
    Tarvelon::Player()->SetRunningTutorialDone(true);
    Play("tap menu_main_playButton\nwait-until movementState == ON_GROUND_STATE");
  }
  /// Runs on under a shield, and checks in each frame that the ground reaches across the view.
  bool RunShieldedUntil(const std::function<bool()>& condition, double seconds) {
    return driver.WaitUntil(
        [&] {
          if (engine::Time().FrameCount() % 120 == 0 || !Runner().IsImmune()) Runner().Immune(true);
          const auto& chain = Builder().Chunks();
          const Chunk& last = *chain.back();
          if (chain.front()->FartherStartPointVX() > 0 ||
              (last.VXCalculated() && std::min(last.FartherEndPointVX(), last.EndPointVX()) < 1)) {
            throw playtest::Failure("the end of the world shows");
          }
          return condition();
        },
        seconds);
  }
  TerrainBuilder& Builder() {
    if (!builder) builder = Use<World>().FindComponent<TerrainBuilder>();
    return *builder;
  }
  static PlayerCharacterController& Runner() { return *Tarvelon::Session()->characterController; }
  static float Gravity() { return Use<engine::Physics>().Gravity().y; }
  bool BannerShows() { return engine::Canvas::ViewportRect(*driver.Find("ThreatBanner/Banner")).y < 1; }

  engine::Ref<TerrainBuilder> builder;
};

TEST_F(TerrainTest, EveryThreatIsAnnouncedActsAndLeavesNothingBehind) {
  BootWith(R"("terrainFirstThreatPositionInMeters": 1, "terrainThreatsFrequencyInMetersRunner": 1,
              "terrainChangeFrequencyInMeters": 9000)");
  StartRun();
  const std::map<std::string, std::pair<std::string, int>> rains = {
      {"chickenstorm", {"chicken-storm", 15}}, {"acidrain", {"acid-rain", 20}}, {"anvil", {"anvil", 10}}};
  std::set<std::string> seen;
  for (int picks = 0; seen.size() < Threats::ALL.size() && picks < 60; ++picks) {
    ASSERT_TRUE(RunShieldedUntil([&] { return Builder().CurrentThreat(); }, 10));
    const Threat& threat = *Builder().CurrentThreat();
    SCOPED_TRACE(threat.Hashtag());
    if (!seen.insert(threat.Hashtag()).second) {
      // Also shows that the generator goes on when a threat is ended from outside.
      Builder().DeactivateThreat();
      continue;
    }
    ASSERT_TRUE(RunShieldedUntil([&] { return threat.CurrentState() == Threat::State::ACTIVE; }, 20));
    EXPECT_EQ(Gravity(), threat.Hashtag() == "halfgravity" ? -30 : -40);

    const auto rain = rains.find(threat.Hashtag());
    std::set<const engine::SceneObject*> inPlay;
    std::set<float> ownChunks;
    int drops = 0;
    bool announced = false;
    const auto observe = [&] {
      announced |= BannerShows();
      std::set<const engine::SceneObject*> now;
      for (const auto& chunk : Builder().Chunks()) {
        if (chunk->threatIndex == threat.ChunksHash()) ownChunks.insert(chunk->GetTransform().Position().x);
        chunk->Object().ForEachInTree([&](const engine::SceneObject& object) {
          if (rain == rains.end() || object.name != rain->second.first) return;
          now.insert(&object);
          drops += !inPlay.contains(&object);
        });
      }
      inPlay = now;
      return Builder().CurrentThreat() != &threat || threat.CurrentState() != Threat::State::ACTIVE;
    };
    ASSERT_TRUE(RunShieldedUntil(observe, 60));
    EXPECT_TRUE(announced);
    EXPECT_EQ(drops, rain == rains.end() ? 0 : rain->second.second);
    EXPECT_THAT(inPlay, testing::IsEmpty());
    EXPECT_EQ(ownChunks.size() == 1, dynamic_cast<const OneChunkThreat*>(&threat) != nullptr);
    EXPECT_EQ(Gravity(), -40);
  }
  EXPECT_EQ(seen.size(), Threats::ALL.size());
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
    if (const Chunk* newest = Builder().Chunks().back().Get(); std::exchange(last, newest) != newest) {
      laid.push_back(newest->runtimeType == Kind::Rest ? "rest" : newest->Object().name);
    }
    if (!changed && session.Environment()->Name() != before) {
      changed = true;
      EXPECT_TRUE(camera.UltraCloseUp());
      EXPECT_EQ(driver.Find("CaveEntrance"), nullptr) << "the entrance is still in the chain";
    }
    return !session.caveLoaded;
  };
  ASSERT_TRUE(RunShieldedUntil(observe, 60));
  EXPECT_THAT(laid, ElementsAre("rest", "rest", "CaveEntrance", "CrystalCave", "MineCave", "MushroomCave", "CaveExit",
                                "rest", "rest", "rest"));
  EXPECT_TRUE(changed);
  EXPECT_FALSE(camera.UltraCloseUp());

  // A run that ends in the next passage must not leave the mark on the session.
  ASSERT_TRUE(RunShieldedUntil([&] { return session.caveLoaded; }, 30));
  Play("kill");
  const auto isReloaded = [&] {
    for (const char* button : {"revive_dismissButton", "advert_closeButton"}) {
      if (driver.WhyNotTappable(button).empty()) driver.Tap(button);
    }
    return !builder;
  };
  ASSERT_TRUE(driver.WaitUntil(isReloaded, 60));
  EXPECT_FALSE(session.caveLoaded);
}

/// The parameter is the seed.
class PacingTest : public TerrainTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    driver.options.game.seed = GetParam();
    BootWith("");
    StartRun();
  }
};

TEST_P(PacingTest, RunnerWhoNeverJumpsSoonDies) {
  constexpr int FIRST_NORMAL_CHUNK_METERS = 5;
  Play("wait-until movementState == DEAD_STATE");
  Play("expect distance <= " + std::to_string(FIRST_NORMAL_CHUNK_METERS + 60));
}

TEST_P(PacingTest, FirstThreatComesAtAboutAMinuteAndACaveWithinTwo) {
  const double start = engine::Time().UnscaledNow();
  Play("autopilot on\nwait-until threatActive == true 75");
  EXPECT_GT(engine::Time().UnscaledNow() - start, 40);
  Play("wait-until chunk == CaveEntrance 120");
  EXPECT_LT(engine::Time().UnscaledNow() - start, 120);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PacingTest, testing::Values(1, 2, 3));

/// The parameter is how long the player reads each prompt before acting.
class TutorialCourseTest : public TerrainTest, public testing::WithParamInterface<double> {};

TEST_P(TutorialCourseTest, TheLeastThatALessonAsksForClearsIt) {
  BootWith("");
  Play("tap menu_main_playButton");
  for (const double hold : {0.03, 0.3}) {
    Play("wait-until timeScale < 0.5");
    driver.Wait(GetParam());
    Play("expect timeScale < 0.5");
    driver.Touch({0.5f, 0.5f}, {0.5f, 0.5f}, hold);
    Play("wait 3\nexpect movementState == ON_GROUND_STATE\nexpect timeScale == 1");
  }
  EXPECT_TRUE(driver.WaitUntil([] { return Tarvelon::Player()->RunningTutorialDone(); }, 10));
}

INSTANTIATE_TEST_SUITE_P(QuickAndSlowReaders, TutorialCourseTest, testing::Values(0.0, 2.5, 5.0, 6.0));

/// The parameter is how many seconds the runner takes to reach its top speed.
class ChunkCourseTest : public TerrainTest, public testing::WithParamInterface<int> {};

TEST_P(ChunkCourseTest, EveryChunkCanBeClearedUnhurt) {
  constexpr int DRAWS = 2;
  BootWith(R"("rareObjectsChance": 0.25, "corpsesChances": 0, "movement": {"maxSpeedInSeconds": )" +
           std::to_string(GetParam()) + "}");
  const Game& game = *Tarvelon::Game();
  Game::ChunkTemplates course;
  for (const auto* list :
       {&game.restChunks, &game.billboardChunks, &game.easyChunks, &game.mediumChunks, &game.hardChunks}) {
    course.insert(course.end(), list->begin(), list->end());
  }
  for (const auto& [key, list] : game.threatChunks) course.insert(course.end(), list.begin(), list.end());

  // Laid by hand, so that each is met, and after another neighbour every time.
  Builder().SetEnabled(false);
  StartRun();
  Play("autopilot on");
  std::vector<engine::Ref<Chunk>> chain = Builder().Chunks();
  const auto hurts = [&] {
    return std::ranges::count_if(driver.Sounds(), [](auto& sound) { return sound.starts_with("sounds/runner/hurt"); });
  };
  for (int draw = 0; draw < DRAWS; ++draw) {
    for (size_t i = 0; i < course.size(); ++i) {
      std::swap(course[i], course[engine::Random().Range(static_cast<int>(i), static_cast<int>(course.size()))]);
      const float x =
          chain.back()->GetTransform().Position().x + chain.back()->endPoint.x - TerrainBuilder::CHUNK_OVERLAP;
      Chunk& chunk = engine::Instantiate(*course[i]).Require<Chunk>();
      chunk.GetTransform().SetPosition(Vec2{x, 0});
      chunk.Object().SetActive(true);
      chunk.SetupObjects();
      chain.push_back(&chunk);

      const auto failed = [&] { return Runner().IsDead() || hurts() > 0; };
      driver.WaitUntil([&] { return failed() || Runner().GetTransform().Position().x > x - 45; }, 30);
      const float at = Runner().GetTransform().Position().x;
      const Chunk& under = **std::ranges::find_if(
          chain, [&](auto& laid) { return laid->GetTransform().Position().x + laid->endPoint.x > at; });
      ASSERT_FALSE(failed()) << under.Object().name << " at " << at - under.GetTransform().Position().x;
      if (chain.size() > 6) {
        chain.front()->FreeObjects();
        chain.front()->Object().Destroy();
        chain.erase(chain.begin());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TopAndInitialSpeed, ChunkCourseTest, testing::Values(1, 100000));

}  // namespace
}  // namespace TarvelonRunner::test
