/*
 * Shows video and interstitial adverts in a driven game and checks which listeners hear how they
 * ended, when the game is muted and when a new advert has loaded. BootAndListen gives each ending
 * a label; a test then shows an advert, lets time pass and compares the labels that TakeHeard
 * hands over and clears.
 */
#include "engine/core/clock.h"
#include "foundation/sound/audio_snapshots.h"
#include "online/online_test.h"

namespace TarvelonRunner::test {
namespace {

using testing::ElementsAre;

class AdvertsTest : public OnlineTest {
 protected:
  void BootAndListen() {
    Boot();
    Backend& backend = TheBackend();
    Hear("chest seen", backend.seenChestVideoListeners);
    Hear("chest closed", backend.closedChestVideoListeners);
    Hear("chest failed", backend.failedChestVideoListeners);
    Hear("revive seen", backend.seenAdrenalineShotVideoListeners);
    Hear("revive closed", backend.closedAdrenalineShotVideoListeners);
    Hear("interstitial closed", backend.closedInterstitialListeners);
    Hear("interstitial failed", backend.failedInterstitialListeners);
  }
};

TEST_F(AdvertsTest, TellsOnlyWhoAskedHowTheVideoEndedAndMutesTheGameMeanwhile) {
  BootAndListen();
  // Game time stands still from here on, so the advert has to reach its end by a clock that the
  // time scale does not touch.
  engine::Time().SetTimeScale(0);
  TheBackend().ShowChestVideoAd();
  driver.Wait(1);
  EXPECT_TRUE(Tarvelon::Audio()->Muted());
  EXPECT_FALSE(TheBackend().IsVideoAdLoaded());
  // What is heard now is the advert's own jingle.
  scenario.Read("loudness");
  Play("wait 1\nexpect loudness > 0.01\nwait 3.2");
  EXPECT_THAT(TakeHeard(), ElementsAre("chest seen"));
  EXPECT_FALSE(Tarvelon::Audio()->Muted());

  // Closed early, by its button or by the Back key, it earns nothing.
  for (const char* close : {"tap advert_closeButton", "back"}) {
    TheBackend().ShowAdrenalineShotVideoAd();
    Play(std::string("wait 1\n") + close + "\nwait 6");
    EXPECT_THAT(TakeHeard(), ElementsAre("revive closed")) << close;
    EXPECT_FALSE(Tarvelon::Audio()->Muted());
  }
}

TEST_F(AdvertsTest, LeavesTheSoundOffForAPlayerWhoTurnedItOff) {
  BootAndListen();
  Tarvelon::Audio()->TurnOff(0, true);
  Play("open video\nwait 6\nexpect played:sounds/ui/advert-jingle == 0");
  // The end of the advert must not unmute a game that was silent before it began.
  EXPECT_TRUE(Tarvelon::Audio()->Muted());
}

TEST_F(AdvertsTest, EarnsNothingWhileThePlayerIsAway) {
  BootAndListen();
  TheBackend().ShowChestVideoAd();
  driver.Wait(1);
  driver.Game().ReportBackground(true);
  driver.Wait(10);
  EXPECT_THAT(TakeHeard(), ElementsAre());
  driver.Game().ReportBackground(false);
  // Only time in view counts: the second before leaving and these 4.2 make the 5.2 that earned the
  // reward in the first test, and the ten seconds away add nothing.
  driver.Wait(4.2);
  EXPECT_THAT(TakeHeard(), ElementsAre("chest seen"));
}

TEST_F(AdvertsTest, FailsInsideTheCallUntilALoadSucceedsNinetySecondsOfGameTimeLater) {
  // Switched on before the boot so that the loads at the start fail. Switching it off again does
  // not help the two shows below, as nothing has been loaded yet.
  Play("fail advert-load on");
  BootAndListen();
  Play("fail advert-load off");
  TheBackend().ShowChestVideoAd();
  TheBackend().ShowEndScreenInterstitial();
  // Nothing waits between the calls and this check, so both failures must be reported before the
  // calls return.
  EXPECT_THAT(TakeHeard(), ElementsAre("chest failed", "interstitial failed"));
  Settle();
  EXPECT_EQ(Requests("OnVideoAdWatched").size(), 1u);

  driver.options.fps = 10;
  ASSERT_TRUE(driver.WaitUntil([] { return TheBackend().IsInterstitialLoaded(); }, 100));
  // At 10 frames a second one frame lasts 0.1 seconds, so the tolerance spans five frames.
  EXPECT_NEAR(engine::Time().Now(), 90, 0.5);

  // An interstitial that is loaded but cannot be shown ends as closed; failed is for one that was
  // not loaded.
  Play("fail advert-show on\nopen interstitial\nwait 1");
  EXPECT_THAT(TakeHeard(), ElementsAre("interstitial closed"));
  // A video that closes before it starts is closed all the same: it was shown, and earns nothing.
  ASSERT_TRUE(TheBackend().IsVideoAdLoaded());
  TheBackend().ShowChestVideoAd();
  Play("wait 1");
  EXPECT_THAT(TakeHeard(), ElementsAre("chest closed"));
}

}  // namespace
}  // namespace TarvelonRunner::test
