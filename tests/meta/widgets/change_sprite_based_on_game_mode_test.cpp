/*
 * Lays the same billboard chunk under different game modes and checks which poster it shows.
 */
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/session.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using Mode = Session::GameMode;

class ChangeSpriteBasedOnGameModeTest : public GameTest {};

TEST_F(ChangeSpriteBasedOnGameModeTest, TheBillboardAfterAThreatThanksTheViewersOfAStreamedRun) {
  Boot();
  // The first mode comes back at the end, so a poster that stuck after the streamed run would be
  // noticed.
  const struct {
    Mode mode;
    const char* poster;
  } RUNS[] = {{Mode::RUNNER, "environments/billboards#cheers"},
              {Mode::CHALLENGE, "environments/billboards#cheers-live"},
              {Mode::RUNNER, "environments/billboards#cheers"}};
  for (const auto& [mode, poster] : RUNS) {
    // The mode has to be set before the chunk is made and switched on, since the poster is checked
    // after a single frame.
    Tarvelon::Session()->SetCurrentGameMode(mode);
    engine::SceneObject& chunk =
        engine::Instantiate(*engine::LoadAsset<engine::ObjectTemplate>("environments/chunks/billboard/cheers"));
    // As the terrain does when it lays the chunk.
    chunk.SetActive(true);
    driver.Frame();
    // Compares sprite addresses, which works because loading the same address again gives the same
    // asset.
    EXPECT_EQ(chunk.Find("Billboard")->Require<engine::SpriteRenderer>().sprite,
              engine::LoadAsset<engine::Sprite>(poster))
        << poster;
    chunk.Destroy();
  }
}

}  // namespace
}  // namespace TarvelonRunner::test
