#pragma once

#include <limits>

#include "engine/core/hash.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "meta/missions/characters_missions_managers.h"
#include "runner/player/player_gameplay_status.h"
#include "runner/track_test.h"

namespace TarvelonRunner::test {

/// A bare track with the play scene's spawners and markers. The flying chest is left out: it needs real threats.
class BonusTest : public TrackTest {
 protected:
  static constexpr const char* BONUSES = R"({"name": "Bonuses", "extends": "scenes/play/bonuses", "components": {
      "PlayerGameplayStatus": {"characterTransform": "#Runner", "scaleFactor": 0.6}, "TerrainBuilder": null,
      "FlyingChestManager": null}},)";
  /// As in the play scene.
  static constexpr float UNITS_PER_METRE = 1 / 0.6f;

  /// Takes up that character's mission, as the start of its run would.
  void TakeMission(std::string_view handle) {
    Tarvelon::Player()->UnlockCharacter(engine::Hash(handle), {}, false);
    Tarvelon::Player()->SetCurrentCharacter(engine::Hash(handle), false);
    Tarvelon::CharactersMissions()->Setup();
    Tarvelon::Session()->StartRace();
  }

  /// Reports a distance to the spawners and markers, wherever the runner is.
  void Report(int metres) {
    driver.Find("Bonuses")->Require<PlayerGameplayStatus>().intDistanceListeners.Raise(metres);
  }

  static std::vector<engine::SceneObject*> Active(std::string_view name) {
    std::vector<engine::SceneObject*> found;
    engine::Use<engine::World>().ForEachObject([&](engine::SceneObject& object) {
      if (object.IsActive() && object.name == name) found.push_back(&object);
    });
    return found;
  }

  static engine::SceneObject& Take(std::string_view pool) {
    return *Tarvelon::Pools()->GetInstance(engine::Hash(pool));
  }
  static engine::Vec2 PlaceOf(const engine::SceneObject* object) { return object->GetTransform().Position().XY(); }
  /// How far ahead of the runner the object was in the last frame before it went back to its pool; NaN when it is still
  /// out after that many seconds.
  float LeadWhenFreed(const engine::SceneObject& object, double seconds) {
    float lead = 0;
    const bool freed = driver.WaitUntil(
        [&] {
          if (object.IsActive()) lead = PlaceOf(&object).x - Position().x;
          return !object.IsActive();
        },
        seconds);
    return freed ? lead : std::numeric_limits<float>::quiet_NaN();
  }
  long TimesPlayed(const std::string& sound) const { return std::ranges::count(driver.Sounds(), sound); }
};

}  // namespace TarvelonRunner::test
