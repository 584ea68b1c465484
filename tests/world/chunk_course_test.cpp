/*
 * Lays chunks of the shipped game end to end in front of the runner, to show that they can be
 * cleared unhurt and that the threats' own chunks do harm. A test boots at a chosen speed, calls
 * StartCourse and then Lay, which fills the spawn points, listens for harm and appends to the
 * chain. Clear does this for a whole list of draws with the autopilot on, laying each chunk as the
 * runner nears the one before. Mishap gathers everything that spoils a run, and Where turns the
 * chain into a message that names the chunk and its draw.
 */
#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/scene/object_template.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/settings/game.h"
#include "world/obstacles/harm_events.h"
#include "world/obstacles/obstacle_controller.h"
#include "world/terrain/chunk_object.h"
#include "world/terrain_test.h"
#include "world/threats/shipped_table.h"
#include "world/threats/threats.h"

namespace TarvelonRunner::test {
namespace {

using engine::SceneObject;

/// A chunk whose spawn points each take their candidate of that number, counting round.
struct Draw {
  // Not owned: the template must stay loaded until Lay has instantiated it.
  const engine::ObjectTemplate* chunk;
  size_t number = 0;
};

// Searches below the chunk's Ground child only, which must exist. The order of the walk is the
// order in which Lay fills the points.
std::vector<ChunkObject*> SpawnPointsOf(SceneObject& chunk) {
  std::vector<ChunkObject*> points;
  chunk.Find("Ground")->ForEachInTree([&](SceneObject& object) {
    if (auto* point = object.GetComponent<ChunkObject>()) points.push_back(point);
  });
  return points;
}

/// Adds as many draws of each chunk as it takes to place every candidate of every spawn point.
void AddDraws(std::vector<Draw>& draws, const Game::ChunkTemplates& chunks) {
  for (const auto& chunk : chunks) {
    // Starts at 1 so that a chunk without spawn points is still run once. Points with 2 and 3
    // candidates give 3 draws, picking (0, 0), (1, 1) and (0, 2): every candidate appears, though
    // not every combination.
    size_t count = 1;
    for (const auto* point : SpawnPointsOf(chunk->Root())) count = std::max(count, point->Candidates().size());
    for (size_t number = 0; number < count; ++number) draws.push_back({&*chunk, number});
  }
}

/// The real play scene with its generator off: the test lays the chunks.
class CourseTest : public TerrainTest {
 protected:
  void BootAtSpeed(bool top, const std::string& character = "redhead") {
    // The number is how long the runner takes to reach its top speed: after 1 second it has it,
    // while with 1000000 it hardly leaves its initial speed during a test.
    BootWith(fmt::format(R"("corpsesChances": 0, "movement": {{"maxSpeedInSeconds": {}}})", top ? 1 : 1000000),
             character);
  }
  void StartCourse() {
    // Switched off before the run starts, so that it adds no chunks among the test's own.
    Builder().SetEnabled(false);
    StartRun();
    // The chunks that the builder has already laid open the chain. Lay needs them, because it
    // measures from the end of the last one.
    for (const auto& chunk : Builder().Chunks()) chain.push_back({chunk, chunk->Object().name});
  }

  /// Returns the x at which it begins.
  float Lay(const Draw& draw) {
    const float x = EndOf(chain.back()) - TerrainBuilder::CHUNK_OVERLAP;
    SceneObject& chunk = engine::Instantiate(*draw.chunk);
    chunk.GetTransform().SetPosition(engine::Vec2{x, 0});
    chunk.SetActive(true);
    std::string description = chunk.name + " with";
    for (ChunkObject* point : SpawnPointsOf(chunk)) {
      const std::vector<std::string> candidates = point->Candidates();
      // With 2 candidates, draw 3 takes index 1. A point must offer at least one candidate.
      const std::string& pool = candidates[draw.number % candidates.size()];
      Tarvelon::Pools()->CreatePool(engine::Hash(pool));
      EXPECT_TRUE(point->Place(engine::Hash(pool))) << pool;
      // Only points with a real choice are named, by pool and local x, which is enough to tell
      // from a failure which draw was laid.
      if (candidates.size() > 1) description += fmt::format(" {}@{}", pool, point->GetTransform().LocalPosition().x);
    }
    // Walked after the points are filled, so that whatever they put into the tree is listened to
    // as well. Hearing one object twice does no harm, since the listener only sets a flag.
    chunk.ForEachInTree([&](SceneObject& object) { ListenForHarm(object); });
    chain.push_back({&chunk.Require<Chunk>(), description});
    // Drops chunks from the front once they end more than 45 units behind the runner: with the
    // runner at 200, those that end before 155. The placed objects are freed first, while their
    // chunk still exists.
    while (EndOf(chain.front()) < RunnerX() - SIGHT) {
      chain.front().chunk->FreeObjects();
      chain.front().chunk->Object().Destroy();
      chain.erase(chain.begin());
    }
    return x;
  }

  /// Its first draw, by its address below the chunks' folder.
  float Lay(const std::string& name) {
    // The loaded asset is a temporary that lives until the end of this statement, which is long
    // enough for Lay to make its copy.
    return Lay({&*engine::LoadAsset<engine::ObjectTemplate>("environments/chunks/" + name)});
  }

  /// Has the autopilot run the draws in a random order. A shield or a flight would carry it past hazards that it has
  /// not cleared, so it must do without them.
  void Clear(std::vector<Draw> course) {
    // Shuffles from the back, swapping each place with a random one at or before it. The upper
    // bound of Range is exclusive, so i + 1 lets an entry stay where it is. The course is a copy,
    // and the caller's list keeps its order.
    for (int i = static_cast<int>(course.size()) - 1; i > 0; --i) {
      std::swap(course[i], course[engine::Random().Range(0, i + 1)]);
    }
    // Level ground, to see the last one through.
    course.insert(course.end(), 3, {&*Tarvelon::Game()->restChunks.front()});
    Play("autopilot on");
    for (const Draw& draw : course) {
      const float x = Lay(draw);
      // Waits until the runner is 45 units short of the chunk just laid, so a chunk is crossed
      // only while later ones are being laid. A mishap ends the wait early, and running out of the
      // 30 seconds means that the runner is stuck.
      ASSERT_TRUE(driver.WaitUntil([&] { return Mishap() || RunnerX() > x - SIGHT; }, 30)) << "stuck in " << Where();
      ASSERT_FALSE(Mishap()) << Mishap() << " in " << Where();
    }
  }

  static float RunnerX() { return Runner().GetTransform().Position().x; }
  // Null while all is well. Harm is looked at first, so a runner that was hurt and then died reads
  // as hurt. Since harmed is never reset, a single touch spoils the rest of the test.
  const char* Mishap() const {
    if (harmed || std::ranges::count(Runner().BodyPartsActive(), false) > 0) return "hurt";
    if (Runner().IsDead()) return "dead";
    return Runner().IsImmune() || Tarvelon::Session()->isFlying ? "carried" : nullptr;
  }

 private:
  // Used both ways: how far ahead chunks are laid, and how far behind they are kept.
  static constexpr float SIGHT = 45;

  struct Laid {
    engine::Ref<Chunk> chunk;
    std::string description;
  };

  static float EndOf(const Laid& laid) { return laid.chunk->GetTransform().Position().x + laid.chunk->endPoint.x; }

  /// A bruise or a burn costs no part at first, so only the obstacle can tell of it.
  void ListenForHarm(SceneObject& object) {
    for (HitEvent* hit : object.GetComponents<HitEvent>()) {
      hit->hitListeners.Add(&listener, [this](const std::string&, bool, int, int) { harmed = true; });
    }
    for (BurnEvent* burn : object.GetComponents<BurnEvent>()) {
      burn->CharacterBurned.Add(&listener, [this] { harmed = true; });
    }
  }
  std::string Where() const {
    // Finds the first chunk that ends beyond the runner. This relies on the chain being in order
    // of x and reaching past the runner.
    const Laid& under = *std::ranges::find_if(chain, [](const Laid& laid) { return EndOf(laid) > RunnerX(); });
    return fmt::format("{}, at {:.1f}", under.description, RunnerX() - under.chunk->GetTransform().Position().x);
  }

  // From left to right: Lay adds at the back and removes at the front.
  std::vector<Laid> chain;
  bool harmed = false;
  engine::Tracked listener;
};

TEST_F(CourseTest, AGeyserThrowsTheRunnerOverADitchAndThroughCoins) {
  BootAtSpeed(false);
  StartCourse();
  Lay("normal/spring");
  // The start of the meadow marks the far side of the geyser's chunk. The second meadow gives the
  // runner room to land.
  const float beyond = Lay("rest/meadow");
  Lay("rest/meadow");
  // Coins and landings are remembered in mid-air, so only those that come after the throw can
  // satisfy the later lines.
  Play(R"(wait-until movementState == IMPULSE_STATE
          expect played:sounds/world/geyser == 1
          expect played:sounds/runner/launch == 1
          remember before coins
          remember landings played:sounds/runner/land
          wait-until movementState == ON_GROUND_STATE 6
          expect coins > $before
          expect played:sounds/runner/land > $landings
          expect timeScale == 1
          expect parts == 9)");
  EXPECT_GT(RunnerX(), beyond);
}

TEST_F(CourseTest, AShieldThatIsPickedUpCarriesTheRunnerOverADitchButTheNextOneKills) {
  BootAtSpeed(false);
  StartCourse();
  const float first = Lay("normal/first-ditch");
  SceneObject& shield = *Tarvelon::Pools()->GetInstance(engine::Hash("shield"));
  shield.GetTransform().SetPosition(engine::Vec2{first + 10, 0});
  shield.Require<ObstacleController>().Setup("forest");
  for (int i = 0; i < 5; ++i) Lay("rest/meadow");
  // The five meadows before it leave room for the shield to run out, which the script waits for
  // before the runner dies here.
  const float second = Lay("normal/first-ditch");

  Play(
      "wait-until immune == true\nexpect played:sounds/runner/shield-down == 0\nwait-until immune == false\n"
      "expect played:sounds/runner/shield-down == 1\nexpect parts == 9");
  // An unshielded runner dies about 30 units into this chunk, as the second ditch shows, so
  // passing 35 means that the first one was crossed.
  EXPECT_GT(RunnerX(), first + 35);
  Play("wait-until state == DEAD\nexpect killerChunk == first-ditch");
  EXPECT_NEAR(RunnerX(), second + 30, 3);
  Play("wait-until state == ADRENALINE_SHOT_AD_OFFER 5");
}

/// The parameter is the threat's hashtag.
class OneChunkThreatCourseTest : public CourseTest, public testing::WithParamInterface<std::string> {};

TEST_P(OneChunkThreatCourseTest, ItsChunkHarmsARunnerThatRunsStraightIntoIt) {
  BootAtSpeed(false);
  // The search compares what Hashtag returns for each entry. The parameter must name a threat of
  // the list, as the result is dereferenced at once.
  const Threat& threat = **std::ranges::find(Threats::ALL, GetParam(), &Threat::Hashtag);
  ASSERT_TRUE(dynamic_cast<const OneChunkThreat*>(&threat));
  StartCourse();
  Lay("rest/meadow");
  const engine::ObjectTemplate& chunk = *Tarvelon::Game()->threatChunks.at(threat.ChunksHash()).front();
  const float start = Lay({&chunk});
  const float end = Lay("rest/meadow");
  Lay("rest/meadow");
  // No autopilot is on, so the runner goes straight. If it reaches the next meadow unharmed,
  // Mishap gives null and the matchers below fail, as they also do for a runner that was carried.
  ASSERT_TRUE(driver.WaitUntil([&] { return Mishap() || RunnerX() > end; }, 30));
  EXPECT_THAT(Mishap(), testing::AnyOf(testing::StrEq("hurt"), testing::StrEq("dead")));
  // The harm must have come after the chunk began, not from the ground before it.
  EXPECT_GT(RunnerX(), start);
}

INSTANTIATE_TEST_SUITE_P(Each, OneChunkThreatCourseTest, testing::ValuesIn(OneChunkThreatsOfTheTable()));

// Draw i goes to share i mod 5, so share 2 runs draws 2, 7, 12 and so on. With four paces that
// makes 20 cases.
constexpr int SHARDS = 5;

struct Pace {
  const char* character;
  bool topSpeed;
};

// Lets the test framework print a pace readably, as in redhead-top.
std::ostream& operator<<(std::ostream& out, const Pace& pace) {
  return out << pace.character << (pace.topSpeed ? "-top" : "-initial");
}

/// The first character at both speeds, then the slowest and the fastest that anyone runs.
constexpr Pace PACES[] = {{"redhead", false}, {"redhead", true}, {"turtle", false}, {"satanin", true}};

/// The second parameter is which share of the draws the runner takes.
class ChunkCourseTest : public CourseTest, public testing::WithParamInterface<std::tuple<Pace, int>> {};

TEST_P(ChunkCourseTest, EveryChunkCanBeClearedUnhurtWhateverItDraws) {
  const auto [pace, shard] = GetParam();
  BootAtSpeed(pace.topSpeed, pace.character);
  const Game& game = *Tarvelon::Game();
  std::vector<Draw> draws;
  // Each case builds this list afresh and takes its share by index, so the shares cover all draws
  // only if the order is the same every time.
  for (const auto* list :
       {&game.restChunks, &game.billboardChunks, &game.easyChunks, &game.mediumChunks, &game.hardChunks}) {
    AddDraws(draws, *list);
  }
  for (const auto& [key, list] : game.threatChunks) AddDraws(draws, list);

  std::vector<Draw> share;
  for (size_t i = shard; i < draws.size(); i += SHARDS) share.push_back(draws[i]);
  StartCourse();
  Clear(share);
}

INSTANTIATE_TEST_SUITE_P(EveryPace, ChunkCourseTest,
                         testing::Combine(testing::ValuesIn(PACES), testing::Range(0, SHARDS)));

/// The parameter is whether the runner has its top speed.
class LowGravityCourseTest : public CourseTest, public testing::WithParamInterface<bool> {};

TEST_P(LowGravityCourseTest, ItsChunksCanBeClearedUnhurtUnderIt) {
  BootAtSpeed(GetParam());
  std::vector<Draw> draws;
  AddDraws(draws, Tarvelon::Game()->threatChunks.at(Threats::WithHashtag("halfgravity")->ChunksHash()));
  StartCourse();
  // Set by hand once the course has begun, in place of starting the threat. The same chunks are
  // also run by ChunkCourseTest, which leaves gravity alone.
  engine::Use<engine::Physics>().SetGravity({0, -30});
  Clear(draws);
}

INSTANTIATE_TEST_SUITE_P(BothSpeeds, LowGravityCourseTest, testing::Bool());

}  // namespace
}  // namespace TarvelonRunner::test
