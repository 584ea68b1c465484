#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/hash.h"
#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "meta/missions/characters_missions_managers.h"
#include "playtest/autopilot.h"
#include "runner/player/player_character_controller.h"
#include "support/game_test.h"
#include "world/collectibles/coin_controller.h"
#include "world/collectibles/flying_special_object_controller.h"
#include "world/collectibles/running_object_controller.h"
#include "world/obstacles/obstacle_controller.h"

namespace TarvelonRunner::test {
namespace {

using engine::SceneObject;
using engine::Vec2;
using enum CharacterMissionType;

constexpr int SHARDS = 4;

/// Real runs on the real track, which has to bring whatever exists only for a mission; an everyday hazard is put in the
/// way. The test lifts the runner to the height that a good player would have jumped to.
class EveryMissionTest : public GameTest, public testing::WithParamInterface<int> {
 protected:
  static PlayerCharacterController& Runner() { return *Tarvelon::Session()->characterController; }
  static Vec2 PlaceOf(const SceneObject& object) { return object.GetTransform().Position().XY(); }

  /// Declines whatever is offered on the way.
  void ReachMainMenu() {
    const auto declineOrArrive = [&] {
      for (const char* button :
           {"revive_dismissButton", "chest_dismissButton", "advert_closeButton", "daily_closeButton"}) {
        if (driver.WhyNotTappable(button).empty()) driver.Tap(button);
      }
      driver.Wait(0.25);
      return driver.WhyNotTappable("menu_main_playButton").empty();
    };
    for (int tries = 0; tries < 200 && !declineOrArrive();) ++tries;
    Play("expect state == MAIN_MENU");
  }

  /// Where the runner's feet have to be as it passes the object, if that is a target.
  static std::optional<float> HeightFor(const CharacterMission& mission, const SceneObject& object) {
    constexpr float CHEST = 1.5f, CLEAR = 3.5f;
    const Vec2 place = PlaceOf(object);
    const float gap = std::abs(place.x - PlaceOf(Runner().Object()).x);
    if (gap > 4 || !object.IsActive()) return std::nullopt;

    const bool collectible = mission.Type() == SPECIAL_COIN
                                 ? object.GetComponent<CoinController>() != nullptr
                                 : object.GetComponent<FlyingSpecialObjectController>() != nullptr;
    if (object.GetComponent<RunningObjectController>()) return place.y;
    if (collectible && gap < 1) return place.y - CHEST;
    if (object.name != mission.ObstacleName() && !std::ranges::count(mission.ObstaclesNames(), object.name))
      return std::nullopt;
    if (mission.Type() == COLLIDE_OBSTACLE) return gap < 1 ? std::optional(place.y) : std::nullopt;
    if (mission.Type() != WALK_ON_OBSTACLE) return place.y + CLEAR;
    const auto top = engine::Use<engine::Physics>().Raycast({PlaceOf(Runner().Object()).x, place.y + CLEAR}, {0, -1},
                                                            CLEAR, engine::LayerNamed("SolidObstacle").Mask());
    return top && gap < 1 ? top->point.y : place.y + CLEAR;
  }

  static void Steer(const CharacterMission& mission) {
    // The shield would not let it stand on anything.
    if (mission.Type() != WALK_ON_OBSTACLE) Runner().Immune(false);
    if (mission.Type() == ANIMATION_EVENT && Runner().IsOnFloor()) Runner().ApplyImpulse();
    std::optional<float> height;
    engine::Use<engine::World>().ForEachObject([&](SceneObject& object) {
      if (!height && object.IsActive()) height = HeightFor(mission, object);
    });
    if (!height) return;
    Runner().GetTransform().SetPosition(Vec2{PlaceOf(Runner().Object()).x, *height});
    Runner().Body().SetVelocity({Runner().Body().Velocity().x, 0});
  }

  static void PlaceHazard(const CharacterMission& mission) {
    const std::string name =
        mission.ObstaclesNames().empty() ? mission.ObstacleName() : mission.ObstaclesNames().back();
    if (name.empty() || mission.SpecialObstacleChance() > 0) return;
    SceneObject& hazard = *Tarvelon::Pools()->GetInstance(engine::Hash(name));
    const auto ground = engine::Use<engine::Physics>().Raycast(PlaceOf(Runner().Object()) + Vec2{15, 20}, {0, -1}, 40,
                                                               engine::LayerNamed("Floor").Mask());
    hazard.GetTransform().SetPosition(ground.value().point);
    hazard.Require<ObstacleController>().Setup(mission.ObstacleSkinName());
  }

  /// One run, to the first step of the mission at most.
  void RunAs(const Character& character) {
    Tarvelon::Player()->SetCurrentCharacter(character.HandlerHash(), false);
    // As the selector does on its way out.
    Tarvelon::CharactersMissions()->Setup();
    Runner().Initialize();
    Play("tap menu_main_playButton\nwait 1");
    PlaceHazard(character.Mission());
    if (character.Mission().Type() == WALK_ON_OBSTACLE) driver.beforeFrame = playtest::Autopilot();
    driver.WaitUntil(
        [&] {
          if (Runner().IsDead() || Tarvelon::CharactersMissions()->Progress() > 0) return true;
          Steer(character.Mission());
          return false;
        },
        100);
    Play("autopilot off\nkill");
    ReachMainMenu();
  }
};

TEST_P(EveryMissionTest, AdvancesThroughRealContactsAndIsKeptByTheServer) {
  driver.options.fps = 50;
  driver.serverOptions.titlePatch = R"({"settings": {"rateMinRunsCount": 1000}})";
  ReachMainMenu();
  Tarvelon::Player()->SetRunningTutorialDone(true);

  std::vector<int> hashes = Tarvelon::Game()->CharactersHandlersHashes();
  std::erase_if(hashes, [](int hash) { return !Tarvelon::Game()->HasCharacterMission(hash); });
  // The title gives an objective to exactly the characters that the game has a mission for.
  const engine::Json& missions = engine::LoadAsset<engine::DataAsset>("characters/missions")->data;
  ASSERT_EQ(hashes.size(), missions.Members().size());
  for (const engine::Json::Member& mission : missions.Members()) {
    EXPECT_TRUE(std::ranges::count(hashes, engine::Hash(mission.key))) << mission.key;
  }

  std::map<int, int> reached;
  for (int i = GetParam(); i < std::ssize(hashes); i += SHARDS) {
    const Character& character = *Tarvelon::Game()->Characters().at(hashes[i]);
    // A step is heard: the mission's own sound, or the one that any mission makes.
    const auto stepsHeard = [&] {
      const SoundClips& own = character.Mission().StepSounds();
      if (own.empty()) return scenario.Read("played:sounds/missions/progress").AsInt();
      int heard = 0;
      for (const SoundClip& clip : own) heard += scenario.Read("played:" + clip->Address()).AsInt();
      return heard;
    };
    const int before = stepsHeard(), drops = scenario.Read("played:sounds/missions/drop").AsInt();
    for (int run = 0; run < 8 && reached[hashes[i]] == 0; ++run) {
      RunAs(character);
      reached[hashes[i]] = Tarvelon::Player()->GetCharacterMissionProgress(hashes[i]);
    }
    EXPECT_GT(reached[hashes[i]], 0) << character.Handler();
    EXPECT_EQ(stepsHeard() - before, reached[hashes[i]]) << character.Handler();
    // What the mission lets fall on its obstacle is heard as it goes.
    if (character.Mission().Type() == CharacterMissionType::DEACTIVATE_OBSTACLE) {
      EXPECT_GT(scenario.Read("played:sounds/missions/drop").AsInt(), drops) << character.Handler();
    }
  }

  Play("restart");
  Boot();
  for (const auto& [hash, progress] : reached)
    EXPECT_EQ(Tarvelon::Player()->GetCharacterMissionProgress(hash), progress);
}

INSTANTIATE_TEST_SUITE_P(Roster, EveryMissionTest, testing::Range(0, SHARDS));

}  // namespace
}  // namespace TarvelonRunner::test
