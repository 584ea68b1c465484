#include "engine/core/clock.h"
#include "foundation/scenes/scenes.h"
#include "support/game_test.h"

namespace TarvelonRunner {
namespace {

using PreloadersTest = test::GameTest;

TEST_F(PreloadersTest, AReloadPassesThroughTheLoadingSceneEvenInAPause) {
  Boot();
  driver.Wait(1);
  engine::Time().SetTimeScale(0);
  ASSERT_TRUE(Tarvelon::Scenes()->Load(Scenes::PLAY_SCENE, Scenes::PRELOADER_SCENE));
  Play(
      "wait 0.4\n expect active:Loading/Jogger == true\n expect active:Loading/Indicator == false\n"
      "wait-until active:Loading/Indicator == true 0.5\n wait-until active:Loading/Jogger == false 2\n"
      "expect scene == PLAY_SCENE");
}

}  // namespace
}  // namespace TarvelonRunner
