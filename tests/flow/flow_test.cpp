/*
 * Plays the game from the main menu through runs, deaths, adverts, claims and menus, and checks
 * the states, texts, balances, files and events that follow. Most steps are script lines handed to
 * Play; where a script has no command for something, a test calls the current scene controller,
 * the player or the session directly, and then goes on with the script. Menu and RunAndDie are the
 * common starting points: the first waits for the main menu, the second starts a run there and
 * kills the runner. Two tests stand apart and check plain functions, one for the kills offer's
 * sentence and one for the rate prompt's schedule.
 */
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/graphics.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointers.h"
#include "flow/play_scene_controller.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/settings/character.h"
#include "foundation/tarvelon.h"
#include "meta/hud/counters.h"
#include "meta/offers/kills_box_offer_controller.h"
#include "meta/photo/replay_recorder.h"
#include "meta/settings/rate_prompt_manager.h"
#include "online/backend.h"
#include "platform/files.h"
#include "platform/services/analytics_client.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using engine::Use;

// The helpers build on each other: RunAndDie and ExpectTrueBalanceOnScreen both begin with Menu,
// so they may be called in any state from which the game comes back to the main menu by itself.
class FlowTest : public GameTest {
 protected:
  // Asks for the current controller at each call, so no reference is kept across a restart or a
  // reload of the scene. A play scene must be up, because the pointer is dereferenced at once.
  static PlaySceneController& Flow() { return *PlaySceneController::Current(); }
  // Only waits and taps nothing: something else must already be leading the game to the menu.
  void Menu() { Play("wait-until tappable:menu_main_playButton == true\nwait 0.5"); }
  // Returns right after the kill, while the run is still ending, so a test that needs the end
  // screen waits for the END state itself. The kill comes after 2 of distance, when the run is
  // surely under way.
  void RunAndDie() {
    Menu();
    Play("tap menu_main_playButton\nwait-until distance >= 2\nkill");
  }
  /// The events sent so far that the filter keeps, in order.
  static std::vector<std::string> AnalyticsEvents(const std::function<bool(const std::string&)>& keeps) {
    // The file is read from its beginning at each call, so the result also holds events from
    // earlier runs of the same file. Each line must be a JSON object with a string under "event".
    std::vector<std::string> events;
    std::ifstream file(Use<platform::AnalyticsClient>().File());
    for (std::string line; std::getline(file, line);) {
      std::string event = engine::Json::Parse(line).At("event").AsString();
      if (keeps(event)) events.push_back(std::move(event));
    }
    return events;
  }
  // Compares three places: the player's balance is taken as the expected number, the server must
  // hold the same, and the counter must show it padded to four digits. A balance of 75 is looked
  // for as 75 on the server and as "0075" on screen.
  void ExpectTrueBalanceOnScreen() {
    Menu();
    const int coins = Tarvelon::Player()->TweetCoins();
    Play(fmt::format("wait 1\nexpect serverCoins == {0}\nexpect text:coinsContainer == \"{0:04}\"", coins));
  }
};

// A minus sign in the counter would be the mark of an overflow on the way, so the text is read
// after every frame of the roll and not only at its end.
TEST_F(FlowTest, TheCoinCounterRollsUpToTheLargestBalanceAndNeverShowsANegativeOne) {
  Menu();
  Player& player = *Tarvelon::Player();
  const auto shown = [&] { return scenario.Read("text:coinsContainer").AsString(); };
  // The order makes the counter climb to the top of the int range, fall the whole way back to 0
  // and climb again.
  for (const int balance : {INT_MAX, 0, INT_MAX - 1}) {
    SCOPED_TRACE(balance);
    player.SetTweetCoins(balance);
    driver.Find("coinsContainer")->Require<CoinCounter>().UpdateCounter();
    // The roll has to be over within these 240 frames, because the final text is compared right
    // after them.
    for (int frame = 0; frame < 240; ++frame) {
      driver.Frame();
      ASSERT_EQ(shown().find('-'), std::string::npos) << shown();
    }
    // The width of four is a minimum: 0 is shown as "0000", while INT_MAX keeps all its ten
    // digits.
    EXPECT_EQ(shown(), fmt::format("{:04}", balance));
  }
  // A coin on top of the largest balance leaves it there.
  player.AddTweetCoins(1);
  // The loop left the balance at INT_MAX - 1, so the first coin reaches INT_MAX and only this
  // second one would overflow.
  player.AddTweetCoins(1);
  EXPECT_EQ(player.TweetCoins(), INT_MAX);
}

TEST_F(FlowTest, NoTapOnAVideoOrADialogReachesWhatLiesBeneathIt) {
  Menu();
  // Stands as the owner of the click handlers added below.
  const engine::Tracked listener;
  std::vector<std::string> clicked;
  // Adds a recorder to the buttons that exist at this moment, and a click then leaves the path of
  // its object in the list. A button created later is not recorded.
  Use<engine::World>().ForEachObject([&](engine::SceneObject& object) {
    for (engine::Button* button : object.GetComponents<engine::Button>()) {
      button->onClick.Add(&listener, [&clicked, &object] { clicked.push_back(object.Path()); });
    }
  });

  // The menu's video and its close button, which lies on the settings button, are tapped again and again as it goes.
  const engine::Vec2 close = engine::Canvas::ViewportRect(*driver.Find("menu_settingsButton")).Center();
  Play("open video\nwait 1");
  // Checks the premise of the test: if the close button did not lie over the settings button's
  // centre, the taps below would prove nothing.
  ASSERT_EQ(Use<engine::Pointers>().PressTargetAt(close), driver.Find("advert_closeButton"));
  const std::string closeButton = driver.Find("advert_closeButton")->Path();
  // The first tap closes the video; the other two land on the same point while it goes away.
  for (int tap = 0; tap < 3; ++tap) driver.Touch(close, close, 0.02);
  Play("wait 1\nexpect advert == false\nexpect state == MAIN_MENU\nexpect coins == 0");
  // The exchange compares the list and empties it in one step. A single entry means that the later
  // taps neither closed the video again nor reached the settings button.
  EXPECT_EQ(std::exchange(clicked, {}), std::vector<std::string>{closeButton});

  // A dialog over the settings, closed with a tap on its button and tapped again while it fades.
  Play("tap menu_settingsButton\nwait 1.5\ntap settings_exitButton\nwait-until dialog == true 2\nwait 0.6");
  // The point is taken while the dialog is up, since both taps and the last check use it after the
  // dialog has begun to go.
  const engine::Vec2 cancel = engine::Canvas::ViewportRect(*driver.Find("dialog_firstButton")).Center();
  // Drops the clicks on the settings and exit buttons that were needed to bring up the dialog.
  clicked.clear();
  driver.Touch(cancel, cancel, 0.08);
  driver.Touch(cancel, cancel, 0.08);
  Play("wait 1\nexpect dialog == false\nexpect state == SETTINGS_MENU");
  // The dialog's own button leaves no entry here, so any path in the list would be that of a
  // button beneath it.
  EXPECT_EQ(clicked, std::vector<std::string>());
  // Without a target at this point once the dialog is gone, the empty list above would hold for a
  // trivial reason.
  ASSERT_NE(Use<engine::Pointers>().PressTargetAt(cancel), nullptr) << "nothing lies beneath the dialog's button";
}

// Counts the objects of the world after each of ten runs, each time back in the main menu, so that
// like is compared with like.
TEST_F(FlowTest, TenRunsLeaveTheObjectCountFlat) {
  // The patch sets the rate prompt's least number of runs to 99, which ten runs do not reach.
  driver.serverOptions.titlePatch = R"({"settings": {"rateMinRunsCount": 99}})";
  Play("fail advert-load on");
  std::vector<int> counts;
  for (int run = 0; run < 10; ++run) {
    RunAndDie();
    Play("wait-until state == END 4");
    Menu();
    counts.push_back(Use<engine::World>().ObjectCount());
  }
  // Makes sure that the ten counts really come from ten finished runs.
  Play("expect runs == 10");
  // A pool may grow once, and the scenery of the first view varies; a leak would show in every run.
  int rises = 0;
  // Each comparison adds 0 or 1. Ten counts give nine steps, so the limit of 7 asks for at least
  // two steps without growth.
  for (size_t i = 1; i < counts.size(); ++i) rises += counts[i] > counts[i - 1];
  EXPECT_LE(rises, 7) << testing::PrintToString(counts);
  // Bounds the growth as a whole: from 1000 objects after the first run, the last count would have
  // to stay below 1040.
  EXPECT_LT(counts.back(), counts.front() * 1.04) << testing::PrintToString(counts);
}

// Covers the photo's name and size, the photos of several runs, their removal at the next start,
// and a run whose photo cannot be written.
TEST_F(FlowTest, EachRunSavesItsPhotoAndEndsAlsoWhenThatFails) {
  Play("fail advert-load on");
  RunAndDie();
  Play("wait-until state == END 4");
  const std::filesystem::path file = ReplayRecorder::lastImageFullPath();
  EXPECT_EQ(file.filename(), "tarvelon-screenshot-1.png");
  const engine::Picture photo = engine::Picture::FromPng(platform::ReadFile(file).value());
  EXPECT_EQ(photo.width, 1375);
  EXPECT_EQ(photo.height, 720);

  // Each run of one start keeps its own photo; the next start clears them.
  const auto photos = [&] { return std::distance(std::filesystem::directory_iterator(file.parent_path()), {}); };
  RunAndDie();
  Play("wait-until state == END 4");
  EXPECT_EQ(std::filesystem::path(ReplayRecorder::lastImageFullPath()).filename(), "tarvelon-screenshot-2.png");
  // Counts every entry of the folder, so a stray file beside the two photos would fail here too.
  EXPECT_EQ(photos(), 2);
  EXPECT_TRUE(std::filesystem::exists(file));
  Play("restart\nfail advert-load on");
  Menu();
  // The directory iterator throws if the folder is missing, so the folder itself has to be there
  // after the restart, only empty.
  EXPECT_EQ(photos(), 0);

  // A plain file takes the place of the folder, which makes the next photo impossible to save. The
  // folder has to go first, since a file cannot be created under the name of an existing
  // directory.
  std::filesystem::remove_all(file.parent_path());
  std::ofstream(file.parent_path()) << "in the folder's way";
  RunAndDie();
  Play("wait-until state == END 4");
  Menu();
  // Two runs before the restart and one after it: the count outlives the restart, and the run
  // without a photo is counted like the others.
  Play("expect runs == 3");
}

TEST_F(FlowTest, ARunLeavesItsAnalyticsEventsInOrder) {
  Play("fail advert-load on");
  RunAndDie();
  Play("wait-until state == END 4");
  // Keeps the event that ends in ":run" and those of the result; whatever else was sent in between
  // does not matter to the order checked here.
  const std::vector<std::string> events = AnalyticsEvents(
      [](const std::string& event) { return event.ends_with(":run") || event.find(":result:") != std::string::npos; });
  using testing::HasSubstr;
  // ElementsAre fixes the number as well as the order, so a second copy of an event or a further
  // result event fails.
  EXPECT_THAT(events, testing::ElementsAre(HasSubstr(":run"), HasSubstr("coinsCollected"), HasSubstr("metersRun"),
                                           HasSubstr("diedInChunk")));
}

// A new player who does not jump in the first lesson is stopped by the lesson itself, which is no obstacle of any
// chunk: the result names neither a chunk nor an obstacle.
TEST_F(FlowTest, AFirstDeathInTheJumpLessonReportsNoKiller) {
  Play("fail advert-load on");
  Menu();
  Play(
      "tap menu_main_playButton\nwait-until state == DEAD 60\nexpect chunk == JumpTutorial\n"
      "wait-until state == END 20");
  const std::vector<std::string> events =
      AnalyticsEvents([](const std::string& event) { return event.starts_with("gameplay:result:"); });
  // Whole names are compared here: the chunk's event ends at its colon because no chunk is named,
  // and a fourth event naming an obstacle would fail the match.
  EXPECT_THAT(events, testing::ElementsAre("gameplay:result:coinsCollected", "gameplay:result:metersRun",
                                           "gameplay:result:diedInChunk:"));
}

TEST_F(FlowTest, ADeathInGodModeEndsTheRun) {
  Menu();
  // The mode is set while the menu is up, before RunAndDie taps the play button, so the run starts
  // in it.
  Tarvelon::Session()->SetCurrentGameMode(Session::GameMode::GOD);
  RunAndDie();
  Play("wait-until state == END 3.2");
}

// Presses back at every stage between death and menu, where a skipped stage could lose the chest's
// coins or the run itself.
TEST_F(FlowTest, BackDropsNoResultOnTheWayThroughChestAndInterstitial) {
  // Equal bounds of 70 fix what the chest pays, so the final balance can be foretold; zero hours
  // let the interstitial come at once.
  driver.serverOptions.titlePatch =
      R"({"rewards": {"chest": {"min": 70, "max": 70}}, "settings": {"hoursBeforeShowingInterstitials": 0}})";
  RunAndDie();
  // Set after the run, so that coins picked up on the way do not count: the test starts from
  // exactly 5.
  Tarvelon::Player()->SetTweetCoins(5);
  // Stands in for picking up a chest in the run, which is what brings up the offer awaited below.
  Tarvelon::Session()->isChestCollected = true;
  Play(R"(wait-until state == CHEST_AD_OFFER 4
          back
          wait 1
          tap chest_acceptButton
          wait-until tappable:gameplay_chest == true 8
          back
          wait 1
          tap gameplay_chest
          tap gameplay_chest
          tap gameplay_chest
          back
          wait 1
          expect state == CHEST_OPEN
          wait-until state == INTERSTITIAL_AD 3)");
  // Asking for the main menu while the interstitial is showing must not cut it short.
  Flow().GoToMainMenu();
  Play("expect state == INTERSTITIAL_AD");
  ExpectTrueBalanceOnScreen();
  // The 5 coins from before and the chest's 70 make 75, so the chest was paid once, and the run
  // was counted once.
  Play("expect runs == 1\nexpect coins == 75");
}

// Tries the ways to claim a reward one after the other without a server. Each has to end in a
// dialog that can be dismissed, with nothing paid and the game still usable.
TEST_F(FlowTest, AClaimWithTheServerAwaySaysSoAndLetsThePlayerGoOn) {
  Play("wait-until scene == PLAY_SCENE\nrestart\nskip 86400\nwait-until state == DAILY_MISSION\nwait 2\nback");
  Menu();
  // Stopped only now, because the start, the restart and the daily mission above ran with the
  // server present.
  driver.StopServer();
  // Each entry goes as far as the point where its claim is made; the loop below handles the
  // dialog, which is the same for all of them.
  const std::function<void()> claims[] = {
      [] { Flow().GoToCoinBox(); },
      [] { Flow().GoToMysteryBox(); },
      [] { Flow().GoToRateCoinBox(); },
      [this] {
        // This claim is made only after the advert, so the entry waits until its coin box is
        // reached.
        Flow().GoToRewardedAd();
        Play("wait-until state == REWARDED_AD_COIN_BOX 7");
      },
      [this] {
        // The offer is shown on the way to the main menu once there are kills to claim, so they
        // are set before the call.
        Tarvelon::Player()->SetKillsCount(3);
        Flow().GoToMainMenu();
        Play("wait 1.5\nback\nexpect state == KILLS_BOX_OFFER\ntap kills_claimButton");
      },
  };
  for (const auto& claim : claims) {
    claim();
    Play("wait-until dialog == true\nwait 0.6\ntap dialog_firstButton");
    Menu();
    Play("expect coins == 0");
  }
  // The failed claim must not use up the kills, so that they can still be claimed later.
  EXPECT_EQ(Tarvelon::Player()->KillsCount(), 3);

  // The chest is claimed at the end of a run and not from the menu, so it stands outside the loop,
  // and its dialog leads back to the END state.
  RunAndDie();
  Tarvelon::Session()->isChestCollected = true;
  Play(R"(wait-until state == CHEST_AD_OFFER 10
          wait 1
          tap chest_acceptButton
          wait-until dialog == true 8
          wait 0.6
          tap dialog_firstButton
          expect state == END)");
}

TEST_F(FlowTest, AShareRewardWithTheServerAwaySaysSoAndPaysNothing) {
  Play("fail advert-load on");
  RunAndDie();
  Play("wait-until state == END 4");
  Menu();
  // The balance is kept under the name "before" and read again as $before at the end, since the
  // run may have brought in coins.
  Play("remember before coins\nserver stop");
  // Marks the reward as due without sharing anything, so the tap on the share button leads
  // straight to the claim.
  Tarvelon::Session()->mustGiveShareReward = true;
  Play(R"(tap menu_main_shareButton
          wait-until dialog == true
          wait 0.6
          tap dialog_firstButton
          wait 0.6
          tap share_closeButton)");
  Menu();
  Play("expect coins == $before");
}

TEST_F(FlowTest, TheMenusButtonsAreWhollyOnScreenAndApartOnNarrowAndWideScreens) {
  // Checks that each rectangle lies within the viewport, which runs from 0 to 1 both ways, and
  // that it is clear of those placed before it. Each pair is thus compared once: the main menu's
  // 14 names give 91 pairs.
  const auto expectApart = [&](std::vector<std::string> names) {
    std::vector<engine::Rect> placed;
    for (const std::string& name : names) {
      const engine::Rect rect = engine::Canvas::ViewportRect(*driver.Find(name));
      EXPECT_TRUE((engine::Rect{0, 0, 1, 1}.Contains(rect.Min()) && engine::Rect{0, 0, 1, 1}.Contains(rect.Max())))
          << name;
      // Rectangles are added in the order of the names, so placed[i] belongs to names[i] and the
      // message can tell both.
      for (size_t i = 0; i < placed.size(); ++i) EXPECT_FALSE(rect.Overlaps(placed[i])) << name << " on " << names[i];
      placed.push_back(rect);
    }
  };
  Play("fail advert-load on");
  RunAndDie();
  // The same height with ratios of 4:3 and 7:3.
  for (const std::string size : {"960x720", "1680x720"}) {
    Play("resize " + size);
    Menu();
    Play("wait 2");
    expectApart({"menu_logo", "coinsContainer", "menu_bestScoreContainer", "menu_totalScoreContainer",
                 "menu_dailyMissionClock", "menu_settingsButton", "menu_main_playButton", "menu_main_polaroid",
                 "menu_main_achievementsButton", "menu_main_shareButton", "menu_main_character_button",
                 "menu_main_streamButton", "menu_main_callToAction1", "menu_main_callToAction2"});
    Play("tap menu_settingsButton\nwait 1.5");
    expectApart({"menu_backButton", "menu_settings_title", "menu_settings_button01", "menu_settings_button02",
                 "menu_settings_button03", "menu_settings_button04", "menu_settings_button05",
                 "menu_settings_languagesSection", "settings_accountLabel"});
    // Leaves the settings, so that Menu finds the main menu for the next size.
    Play("back");
  }
}

TEST_F(FlowTest, AnAchievementAnnouncedInARunCoversNoneOfItsCounters) {
  Play("fail advert-load on");
  Menu();
  Play("tap menu_main_playButton\nautopilot on\nwait-until distance >= 2\nwait 6");
  const std::pair<const char*, const char*> cases[] = {{"960x720", "holeInOne"}, {"1680x720", "lemonade"}};
  for (const auto& [size, achievement] : cases) {
    Play(fmt::format("resize {}", size));
    // Announces the achievement without earning it. Each size uses another one.
    Tarvelon::Backend()->DispatchAchievement(achievement);
    Play("wait-until active:ToastBanner == true 2\nwait 1");
    const engine::Rect toast = engine::Canvas::ViewportRect(*driver.Find("ToastBanner"));
    for (const char* name : {"hud_distance", "hud_coins", "gameplay_pause", "gameplay_characterMissionCounter",
                             "gameplay_dailyMissionGameplayCounter"}) {
      EXPECT_FALSE(toast.Overlaps(engine::Canvas::ViewportRect(*driver.Find(name)))) << size << " " << name;
    }
    // The banner has to be gone before the next size, or the wait for it would be met by the old
    // one.
    Play("wait-until active:ToastBanner == false 6");
  }
  // Its own sound, not that of a notification.
  Play("expect played:sounds/rewards/achievement == 2\nexpect played:sounds/ui/notification == 0");
}

TEST_F(FlowTest, TheRunnersMissionIsOnTheDeviceBeforeTheRunThatShowsIt) {
  Boot();
  // As in a window: the test's frames are drawn only for its pictures.
  Use<engine::Graphics>().drawsEveryFrame = true;
  // Stops at the menu on purpose: what is listed below was uploaded before any run began.
  Menu();
  std::vector<std::string> uploaded;
  engine::Texture::Uploaded().ForEach([&](const engine::Texture& texture) { uploaded.push_back(texture.Name()); });
  for (const char* package : {"characters/thumbnails/gameplay", "characters/missions/tutorials/gameplay",
                              "characters/missions/items/gameplay"}) {
    EXPECT_THAT(uploaded, ::testing::Contains(::testing::HasSubstr(package)));
  }
}

TEST_F(FlowTest, TheGodMenuAndItsTutorialPageOpenAndClose) {
  Menu();
  // The four calls take the place of the taps that lead from the main menu to the god menu, in the
  // order of the steps.
  Flow().HideMainMenu();
  Flow().ShowGameModeHeader();
  Flow().ShowGameModeSelection();
  Flow().ShowGodModeMenu();
  Play("wait 4\nexpect tappable:god_findButton == true\nexpect text:menu_main_gameModeHeader == RUNNER");
  Flow().ShowTutorial(1);
  Play("wait 0.5\nexpect active:menu_tutorialGod == true\ntap tutorial_closeButton");
  // Closing the god menu has to bring back the buttons for choosing a mode, not just hide its own.
  Flow().HideGodModeMenu();
  Play("wait 1\nexpect tappable:menu_main_runnerGameModeButton == true\nexpect active:god_findButton == false");
}

TEST_F(FlowTest, TheGodPageWaitsForTheGodMenu) {
  // The god prompt signs in from the main menu, where the god menu does not open: its page would point to a list
  // that is not there.
  Menu();
  // Signing in changes the mode to GOD, yet the state stays MAIN_MENU and the tutorial page stays
  // shut.
  Flow().ButtonClick_God();
  Play(R"(wait-until tappable:signIn_submitButton == true 2
          wait 0.6
          type Ann
          tap signIn_submitButton
          wait-until mode == GOD 5
          wait 0.5
          expect state == MAIN_MENU
          expect active:menu_tutorialCanvasGroup == false)");
}

TEST_F(FlowTest, TheKillsOfferNamesTwoVictimsAndCountsTheRest) {
  Boot();
  // The number of kills and the list of names are independent: there may be fewer names than
  // kills, or more.
  const struct {
    int kills;
    std::vector<std::string> names;
    const char* sentence;
  } cases[] = {
      {1, {}, "You took down a runner!"},
      {4, {}, "You took down 4 runners!"},
      {1, {"A"}, "You took down A!"},
      {2, {"A"}, "You took down A and one more!"},
      {3, {"A"}, "You took down A and 2 more!"},
      {1, {"A", "B"}, "You took down A and B!"},
      {3, {"A", "B", "C"}, "You took down A, B and one more!"},
      {7, {"A", "B", "C"}, "You took down A, B and 5 more!"},
  };
  // At most two names are used and the rest is the kills less those named: 7 kills with three
  // names give "A, B and 5 more". One kill with two names shows both and no remainder, not 1 - 2 =
  // -1.
  for (const auto& [kills, names, sentence] : cases) {
    EXPECT_EQ(KillsBoxOfferController::Sentence(Tarvelon::I18N()->UI(), kills, names), sentence);
  }
}

TEST(RatePromptTest, IsDueAtFirstThenAfterManyRunsOrAfterFewWithARecord) {
  // The arguments are the runs so far, the runs at the last prompt and whether there is a record.
  // Four runs lie below min, so even a record does not help. After a prompt at 8, the distance
  // counts: 10 - 8 = 2 is short of the milestone of 3, 11 - 8 = 3 reaches it but needs a record,
  // and 18 - 8 = 10 is enough without one.
  const RatePromptManager::Schedule schedule{.min = 5, .successive = 10, .milestone = 3};
  EXPECT_FALSE(schedule.IsDue(4, 1, true));
  EXPECT_TRUE(schedule.IsDue(5, 1, false));
  EXPECT_FALSE(schedule.IsDue(10, 8, true));
  EXPECT_FALSE(schedule.IsDue(11, 8, false));
  EXPECT_TRUE(schedule.IsDue(11, 8, true));
  EXPECT_TRUE(schedule.IsDue(18, 8, false));
}

}  // namespace
}  // namespace TarvelonRunner::test
