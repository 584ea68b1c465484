#pragma once

#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "runner/player/player_character_controller.h"
#include "support/game_test.h"
#include "world/terrain/terrain_builder.h"

namespace TarvelonRunner::test {

/// A run in the real play scene, on the generator's ground.
class TerrainTest : public GameTest {
 protected:
  /// `settings` are members to patch into the title's settings; `threats`, a table of threats to put in the shipped
  /// one's place.
  void BootWith(const std::string& settings, const std::string& character = "redhead",
                const std::string& threats = "") {
    driver.serverOptions.titlePatch = R"({"catalog": {"firstCharacter": ")" + character + R"("}, "settings": {)" +
                                      settings + "}" + (threats.empty() ? "" : R"(, "threats": )" + threats) + "}";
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
    if (!builder) builder = engine::Use<engine::World>().FindComponent<TerrainBuilder>();
    return *builder;
  }
  static PlayerCharacterController& Runner() { return *Tarvelon::Session()->characterController; }
  static float Gravity() { return engine::Use<engine::Physics>().Gravity().y; }
  bool BannerShows() { return engine::Canvas::ViewportRect(*driver.Find("ThreatBanner/Banner")).y < 1; }

  engine::Ref<TerrainBuilder> builder;
};

}  // namespace TarvelonRunner::test
