/*
 * Drives the game's start-up and its scene changes, mostly through scripts of waits, taps and
 * expectations. The start-up tests cover the server dialog, the warning for weak devices and the
 * camera shown before the packages open. The others ask Scenes for a load and watch the objects of
 * the loading scene to see whether it ran.
 */
#include "engine/core/clock.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/scenes/scenes.h"
#include "platform/device.h"
#include "support/game_test.h"

namespace TarvelonRunner {
namespace {

using PreloadersTest = test::GameTest;

// The first tap comes while the server is down and brings the dialog back. After the server
// returns, three more seconds change nothing until the second tap.
TEST_F(PreloadersTest, TheSplashWaitsForItsButtonWhileTheServerIsDown) {
  Play(
      "wait 0.02\n server stop\n wait-until dialog == true 30\n wait 0.6\n tap dialog_firstButton\n"
      "wait-until dialog == true 30\n server start\n wait 3\n expect scene != PLAY_SCENE\n"
      "tap dialog_firstButton\n wait-until scene == PLAY_SCENE 5\n expect dialog == false");
}

// The warning comes at 960 MB of system memory or 280 MB of graphics memory, and one more of both
// passes. The first button lets the next start warn again; the second silences the last start,
// though both sizes are low there.
TEST_F(PreloadersTest, AWeakDeviceIsWarnedAtEveryStartUntilThePlayerDeclines) {
  const struct {
    int systemMb, graphicsMb;
    const char* answer;
  } STARTS[] = {
      {961, 281, nullptr}, {960, 281, "dialog_firstButton"}, {961, 280, "dialog_secondButton"}, {960, 280, nullptr}};
  for (const auto& [systemMb, graphicsMb, answer] : STARTS) {
    driver.Game();
    engine::Use<platform::Device>().systemMemoryMb = systemMb;
    engine::Use<platform::Device>().graphicsMemoryMb = graphicsMb;
    Play("wait 1.5\n expect scene != PLAY_SCENE");
    if (answer) Play("wait 3\n expect scene != PLAY_SCENE\n tap " + std::string(answer));
    Play("wait-until scene == PLAY_SCENE 3\n restart");
  }
}

TEST_F(PreloadersTest, AReloadPassesThroughTheLoadingSceneEvenInAPause) {
  Boot();
  driver.Wait(1);
  // The loading scene has to move on with game time standing still.
  engine::Time().SetTimeScale(0);
  ASSERT_TRUE(Tarvelon::Scenes()->Load(Scenes::PLAY_SCENE, Scenes::PRELOADER_SCENE));
  Play(
      "wait 0.4\n expect active:Loading/Jogger == true\n expect active:Loading/Indicator == false\n"
      "wait-until active:Loading/Indicator == true 0.5\n wait-until active:Loading/Jogger == false 2\n"
      "expect scene == PLAY_SCENE");
}

TEST_F(PreloadersTest, TheStartUpCameraShowsOnlyUntilThePackagesAreOpen) {
  driver.Frame();
  ASSERT_FALSE(Tarvelon::AssetBundlesLoader()->BundlesLoaded());
  EXPECT_TRUE(driver.Find("StartUpCamera"));
  while (!Tarvelon::AssetBundlesLoader()->BundlesLoaded()) driver.Frame();
  driver.Frame();
  EXPECT_FALSE(driver.Find("StartUpCamera"));
}

TEST_F(PreloadersTest, ARequestWaitsItsTurnAndOneForAnUnknownSceneStillSetsThePreloader) {
  Boot();
  Scenes& scenes = *Tarvelon::Scenes();
  EXPECT_FALSE(scenes.Load(Scenes::PRELOADER_SCENE + 10, Scenes::PRELOADER_SCENE));
  // The refused load must not have shown the loading scene.
  Play("wait 0.5\n expect active:Loading/Jogger == false");
  // The refused request has left the loading scene as the preloader of the next one.
  EXPECT_TRUE(scenes.Load(Scenes::PLAY_SCENE));
  // The load accepted just before is still pending, so this one is turned down.
  EXPECT_FALSE(scenes.Load(Scenes::PLAY_SCENE, Scenes::PRELOADER_SCENE));
  Play(
      "wait-until active:Loading/Jogger == true 2\n wait-until active:Loading/Jogger == false 5\n"
      "expect scene == PLAY_SCENE");
}

}  // namespace
}  // namespace TarvelonRunner
