/*
 * Checks what the game does with the device and its games platform: sign-in, leaderboard,
 * achievements, reminders, analytics and shared photos. The tests call the game's own services and
 * then look from outside, at the screen through a script, at the requests that the server received
 * or at the files written. Several restart the game in between, since a choice or a reminder has
 * to outlast the run that made it.
 */
#include <filesystem>

#include "online/analytics/analytics_backend.h"
#include "online/online_test.h"
#include "online/social/leaderboard_manager.h"
#include "online/social/notifications.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/services/analytics_client.h"
#include "platform/services/notification_center.h"
#include "platform/services/share_sheet.h"

namespace TarvelonRunner::test {
namespace {

using engine::Use;
using testing::ElementsAre;

class DeviceServicesTest : public OnlineTest {
 protected:
  void Restart() {
    Play("restart");
    Boot();
  }
};

TEST_F(DeviceServicesTest, SignsInAtStartUnlessThePlayerSignedOutOrItFailed) {
  Boot();
  Play("expect signedIn == true");
  TheBackend().SignOutToSocial();
  Restart();
  Tarvelon::Leaderboard()->SubmitScore(50);
  Play("open leaderboard\nwait 0.2\nexpect signedIn == false\nexpect active:sheet_closeButton == false");
  // While signed out, neither the submitted score nor the opened leaderboard may reach the server.
  EXPECT_TRUE(Requests("/games/leaderboard").empty());

  Hear("in", TheBackend().successfulSocialSignInListeners);
  Hear("failed", TheBackend().failedSocialSignInListeners);
  // Three tries give two events: the first fails, the second signs in, and the third finds the
  // player signed in and tells nobody.
  for (const char* fails : {"on", "off", "off"}) {
    Play(std::string("fail games-platform ") + fails);
    TheBackend().SignInToSocial();
    Settle();
  }
  EXPECT_THAT(TakeHeard(), ElementsAre("failed", "in"));
  // Signing in by hand also cancels the earlier sign-out, so the next start signs in by itself.
  Restart();
  Play("expect signedIn == true");
}

TEST_F(DeviceServicesTest, ShowsWhatWasReportedAndAnnouncesAnUnlockOnce) {
  Boot();
  Tarvelon::Leaderboard()->SubmitScore(321);
  Play("open leaderboard\nwait 0.5\nexpect text:PlayerRow/Score == \"321 m\"\nback");

  for (int i = 0; i < 50; ++i) TheBackend().DispatchAchievement("holeInOne");
  // The fraction is cut off, not rounded: 1.9 shows as "1 / 25".
  TheBackend().IncrementAchievement("redWedding", 1.9);
  Play(R"(open achievements
          wait 1
          expect active:holeInOne/Done == true
          expect text:redWedding/Bar == "1 / 25"
          expect text:ToastTitle == "Hole in One"
          wait 4
          expect active:ToastBanner == false)");
  EXPECT_EQ(Requests("/games/achievements/unlock").size(), 1u);
}

TEST_F(DeviceServicesTest, KeepsOneReminderToAnIdAcrossRestartsAndDeliversItWhenDue) {
  driver.serverOptions.titlePatch =
      R"({"settings": {"hoursToWaitForNotification": [24, 72]}, "rewards": {"minutesBetweenCoinBoxes": 60}})";
  Boot();
  // The main menu has set the two invitations to come back.
  Play("expect reminders == 2");
  TheBackend().ClaimCoinBox();
  Tarvelon::Notifications()->OnRaceEnd();
  // The second race end replaces the reminders of the first, as they have the same ids, and adds
  // none.
  Tarvelon::Notifications()->OnRaceEnd();
  Settle();
  Restart();
  // The three are the two invitations and the coin box's, due after 60 minutes or 3600 seconds.
  // After 3500 seconds no banner may show; 100 more bring it up and leave two reminders.
  Play(R"(expect reminders == 3
          skip 3500
          wait 1
          expect active:ToastBanner == false
          skip 100
          wait 1
          expect active:ToastBanner == true
          expect reminders == 2)");
  EXPECT_TRUE(Use<platform::NotificationCenter>().Undismissed().empty());

  // One that falls due while the game is closed is not shown when it opens.
  Play("restart\nskip 90000");
  Boot();
  // 90000 seconds are 25 hours, so the invitation for 24 hours has lapsed and only the one for 72
  // is left.
  Play("expect reminders == 1\nexpect played:sounds/ui/notification == 1");

  Tarvelon::Notifications()->SetEnabled(false);
  Restart();
  Tarvelon::Notifications()->OnRaceEnd();
  Play("expect reminders == 0");
  Tarvelon::Notifications()->SetEnabled(true);
  // The switch outlasts a restart, and turning it on sets both invitations at once, without
  // another race end.
  Play("expect reminders == 2");
}

TEST_F(DeviceServicesTest, WritesARunsAnalyticsInOrder) {
  driver.Game();
  AnalyticsBackend::ReportGameResult(7, 120, "", "");
  AnalyticsBackend::ReportGameResult(0, 3, "hills", "crate");
  AnalyticsBackend::ChunksGenerated({"hills", "hills"});

  Texts events;
  std::istringstream lines(*platform::ReadFile(Use<platform::AnalyticsClient>().File()));
  for (std::string line; std::getline(lines, line);) {
    const Json event = Json::Parse(line);
    // Adds the value only where an event has one, giving "metersRun=120" but plain
    // "diedInChunk:hills".
    events.push_back(event.At("event").AsString() + (event.Find("value") ? "=" + event["value"].Dump() : ""));
  }
  // The first run gives three events and the second four: an empty chunk name is still reported,
  // an empty obstacle is not. A chunk generated twice is written twice.
  EXPECT_THAT(events, ElementsAre("gameplay:result:coinsCollected=7", "gameplay:result:metersRun=120",
                                  "gameplay:result:diedInChunk:", "gameplay:result:coinsCollected=0",
                                  "gameplay:result:metersRun=3", "gameplay:result:diedInChunk:hills",
                                  "gameplay:result:diedByObstacle:crate", "gameplay:chunksGenerated:hills",
                                  "gameplay:chunksGenerated:hills"));
}

TEST_F(DeviceServicesTest, CapsTheAnalyticsFileAlsoAcrossRestarts) {
  driver.Game();
  const std::string file = Use<platform::Device>().stateFolder + "/capped.jsonl";
  // Every event gets a client of its own, which must take account of what the file already holds,
  // as after a restart.
  for (int event = 0; event < 100; ++event) platform::AnalyticsClient(file, 500).SendDesignEvent(std::to_string(event));
  // The limit holds for each file by itself. file_size throws if a file is missing, so this also
  // shows that older events were moved to the second one.
  for (const std::string& part : {file, file + ".old"}) EXPECT_LE(std::filesystem::file_size(part), 500u);
  EXPECT_THAT(*platform::ReadFile(file), testing::HasSubstr("\"99\""));
}

TEST_F(DeviceServicesTest, SavesASharedPhotoWithoutOverwritingAnotherAndSaysWhere) {
  Boot();
  const std::string photo = driver.options.game.dataDirectory + "/photo.png";
  const std::string pictures = Use<platform::Device>().picturesFolder;
  // Nothing has been written to this path yet, so the share fails and the game says so.
  EXPECT_FALSE(Use<platform::ShareSheet>().Share(photo));
  Play("wait 0.5\nexpect active:PhotoFailed == true\ntap savedPhoto_okButton");

  for (const char* bytes : {"first", "second", "second"}) {
    platform::ReplaceFile(photo, bytes);
    EXPECT_TRUE(Use<platform::ShareSheet>().Share(photo));
  }
  EXPECT_EQ(platform::ReadFile(pictures + "/tarvelon-runner-1.png"), "first");
  // The third share has the same bytes as the second, so it makes no new picture and the message
  // still names number 2.
  EXPECT_EQ(scenario.Read("text:PhotoFile").AsString(), pictures + "/tarvelon-runner-2.png");
}

}  // namespace
}  // namespace TarvelonRunner::test
