/*
 * Sends the game's claims, reports and purchases to a test server and checks the events heard, the
 * coins in the profile and the coins on the server. The CLAIMS table lets one loop cover seven
 * scripts: ClaimsTest subscribes to both events of each row under the script's name, and a test
 * makes the request, lets it settle and takes what was heard. Spoil, Answer and Refuse change how
 * the server treats a script, and Mend puts it right again.
 */
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "online/backend/play_fab_backend.h"
#include "online/online_test.h"
#include "platform/services/backend_client.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// One kind of claim: the server script behind it, and the members of Backend that send it and tell
// how it ended. Being pointers to members, they are bound to a backend only where they are used,
// so the table can be a constant that needs no running game.
struct Claim {
  const char* script;
  void (Backend::*request)();
  engine::Event<int> Backend::*succeeded;
  engine::Event<> Backend::*failed;
  // The coins that the claim must pay, matching the amounts patched in by SetUp. It is 0 for
  // kills, as there are none to cash in, and -1 where the amount is known only at run time, from
  // the mission that was drawn.
  int reward;
};

const Claim CLAIMS[] = {
    {"OnClaimReward", &Backend::ClaimCoinBox, &Backend::successfulCoinBoxListeners, &Backend::failedCoinBoxListeners,
     41},
    {"OnVideoAdRewardRequest", &Backend::RequestAdReward, &Backend::successfulAdRewardRequestListeners,
     &Backend::failedAdRewardRequestListeners, 32},
    {"OnShareDeath", &Backend::RequestShareReward, &Backend::successfulShareRewardRequestListeners,
     &Backend::failedShareRewardRequestListeners, 23},
    {"PlayerRatedApp", &Backend::RequestRateReward, &Backend::successfulRateRewardRequestListeners,
     &Backend::failedRateRewardRequestListeners, 104},
    {"OnClaimChest", &Backend::ClaimChest, &Backend::successfulChestListeners, &Backend::failedChestListeners, 55},
    {"CashInTwitchKills", &Backend::ClaimKills, &Backend::successfulKillsListeners, &Backend::failedKillsListeners, 0},
    {"OnClaimDailyMission", &Backend::ClaimDailyMissionReward, &Backend::successfulDailyMissionListeners,
     &Backend::failedDailyMissionListeners, -1},
};

class ClaimsTest : public OnlineTest {
 protected:
  void SetUp() override {
    // Each range starts and ends at the same number, so a drawn reward has one possible value. The
    // five values differ, so a reward paid by the wrong script shows in the coins.
    driver.serverOptions.titlePatch =
        R"({"rewards": {"coinBox": {"min": 41, "max": 41}, "video": {"min": 32, "max": 32},
        "share": {"min": 23, "max": 23}, "rate": {"min": 104, "max": 104}, "chest": {"min": 55, "max": 55},
        "minutesBetweenCoinBoxes": 180, "coinsPerKill": 15}, "settings": {"mysteryBoxCost": 150}})";
    Boot();
    for (const Claim& claim : CLAIMS) {
      Hear(claim.script, TheBackend().*claim.succeeded);
      Hear(std::string(claim.script) + " failed", TheBackend().*claim.failed);
    }
  }
  // The balance is held twice, by the profile and by the server, and a payment is right only if
  // both agree.
  void ExpectCoins(int coins) {
    EXPECT_EQ(Profile().TweetCoins(), coins);
    EXPECT_EQ(scenario.Read("serverCoins").AsInt(), coins);
  }
};

TEST_F(ClaimsTest, PaysEachRewardThroughItsOwnEvent) {
  const DailyMission mission = Profile().CurrentDailyMission();
  // Adding the whole objective at once completes the mission, whichever one was drawn.
  TheBackend().IncrementDailyMission(mission.Type(), mission.Objective());
  TheBackend().PushGameResult(0, 10);
  Settle();
  EXPECT_TRUE(Profile().CurrentDailyMission().Completed());

  int coins = Profile().TweetCoins();
  for (const Claim& claim : CLAIMS) {
    const int reward = claim.reward < 0 ? mission.Reward() : claim.reward;
    // The server pays for a video only if it knows of one, so a video is reported before every
    // claim, also before those that do not need it.
    TheBackend().VideoAdSeen();
    (TheBackend().*claim.request)();
    Settle();
    // The listener's number is part of what is heard, so this checks the amount as well, as in
    // "OnClaimReward 41".
    EXPECT_THAT(TakeHeard(), ElementsAre(fmt::format("{} {}", claim.script, reward)));
    // Raises the running total before the check: the first round expects 41 more than at the
    // start, the second 73.
    ExpectCoins(coins += reward);
  }
  // The next reward time is a moment in UTC milliseconds. The patched 180 minutes are 10,800,000
  // of them, and the tolerance of five seconds covers the time taken by the claims made since the
  // coin box.
  EXPECT_NEAR(Profile().NextRewardTime() - engine::Use<engine::WallClock>().UtcMillis(), 180 * 60'000, 5000);
}

TEST_F(ClaimsTest, ReportsEveryKindOfFailureAndLeavesTheProfileAlone) {
  driver.ExpectErrors("key on the server response");
  driver.ExpectErrors("no amount of coins");
  const int coins = Profile().TweetCoins();
  const std::int64_t nextBox = Profile().NextRewardTime();
  // In order: an HTTP error, an error inside a successful answer, a result without the new amount
  // of coins, a negative reward, and a body that is not JSON. Results carry both RewardValue and
  // rewardValue, so that they fail for the intended reason whichever spelling a script's reader
  // expects.
  const server::Response ANSWERS[] = {
      {503, R"({"code": 2006, "message": "down"})"},
      {200, R"({"result": null, "error": {"name": "Refused", "message": "no"}})"},
      {200,
       R"({"result": {"RewardValue": 5, "rewardValue": 5, "RewardPreviousClaimTimestamp": 1, "TimeUntilNextReward": 1}})"},
      {200, R"({"result": {"RewardValue": -5, "rewardValue": -5, "newTweetCoinAmount": 5,
                "RewardPreviousClaimTimestamp": 1, "TimeUntilNextReward": 1}})"},
      {200, "<html>"},
  };
  for (const server::Response& answer : ANSWERS) {
    for (const Claim& claim : CLAIMS) {
      Spoil(claim.script, {.answer = answer});
      (TheBackend().*claim.request)();
      driver.Wait(0.05);
      // The exact match also rules out a success event beside the failure, or a failure told
      // twice.
      EXPECT_THAT(TakeHeard(), ElementsAre(std::string(claim.script) + " failed")) << answer.body;
    }
  }
  // The fourth answer names a balance of 5 and two of them carry new timestamps. Neither may reach
  // the profile: an answer that fails is dropped whole, not applied in part.
  ExpectCoins(coins);
  EXPECT_EQ(Profile().NextRewardTime(), nextBox);
}

TEST_F(ClaimsTest, NamesAReportWhoseAnswerCannotBeUsedAndKeepsWhatItShows) {
  driver.ExpectErrors("The answer to");
  const int coins = Profile().TweetCoins();
  const int progress = Profile().DailyMissionProgress();
  const struct {
    const char* script;
    void (*report)();
    const char* answer;
  } REPORTS[] = {
      {"OnPushGameResults", [] { TheBackend().PushGameResult(5, 10); }, R"({"result": {"TweetCoins": {}}})"},
      {"IncrementDailyMission", [] { TheBackend().IncrementDailyMission(Profile().CurrentDailyMission().Type(), 1); },
       R"({"result": {"statResult": "two"}})"},
  };
  // Both answers are valid JSON with a value of the wrong type, an object for TweetCoins and a
  // string for statResult. The error has to name the script.
  for (const auto& [script, report, answer] : REPORTS) {
    SCOPED_TRACE(script);
    Answer(script, answer);
    report();
    Settle();
    EXPECT_THAT(driver.Errors().back(), testing::HasSubstr(std::string("The answer to ") + script));
    Mend(script);
  }
  // The reported run had 5 coins, but an answer that cannot be read leaves the balance as it was.
  EXPECT_EQ(Profile().TweetCoins(), coins);
  EXPECT_EQ(Profile().DailyMissionProgress(), progress);
}

TEST_F(ClaimsTest, AppliesEachKeyOfADailyMissionsProgressOnItsOwn) {
  const auto increment = [this](const char* result) {
    // Doubled braces are fmt's way to write single ones, so {"statResult": 2} is sent as
    // {"result": {"statResult": 2}}.
    Answer("IncrementDailyMission", fmt::format(R"({{"result": {}}})", result));
    TheBackend().IncrementDailyMission(Profile().CurrentDailyMission().Type(), 1);
    Settle();
  };
  increment(R"({"statResult": 2})");
  // The profile takes the 2 that the server names, not the 1 that the call added.
  EXPECT_EQ(Profile().DailyMissionProgress(), 2);
  EXPECT_FALSE(Profile().CurrentDailyMission().Completed());

  increment(R"({"missionAccomplished": true})");
  // This answer has no statResult, which must leave the count at 2 and not reset it.
  EXPECT_EQ(Profile().DailyMissionProgress(), 2);
  EXPECT_TRUE(Profile().CurrentDailyMission().Completed());
}

TEST_F(ClaimsTest, KeepsTheCoinsOfARunThatOpensAChestAndPaysTheChestOnce) {
  const int before = Profile().TweetCoins();
  // Stands for 17 coins picked up during the run, which the profile has and the server has not
  // been told of.
  Profile().SetTweetCoins(before + 17);
  TheBackend().VideoAdSeen();
  TheBackend().ClaimChest();
  Settle();
  EXPECT_EQ(Profile().TweetCoins(), before + 17 + 55);

  // Reports 72 coins, the 17 found and the 55 from the chest. The server has paid the chest
  // already, so the total must stay at 72 above the start; counting the chest again would make it
  // 127.
  TheBackend().PushGameResult(Profile().TweetCoins() - before, 100);
  Settle();
  ExpectCoins(before + 17 + 55);
  // No chest was opened in this run, so its 60 coins count in full: a chest is taken off one run
  // only.
  TheBackend().PushGameResult(60, 100);
  Settle();
  ExpectCoins(before + 17 + 55 + 60);
}

TEST_F(ClaimsTest, SellsAMysteryBoxOnlyForEnoughCoins) {
  Hear("failed", TheBackend().failedMysteryBoxListeners);
  TheBackend().ClaimMysteryBox();
  Settle();
  EXPECT_THAT(TakeHeard(), ElementsAre("failed"));

  // Fills the balance up to 153, which leaves 3 after the patched price of 150. Nothing settles
  // between the two calls, so the purchase depends on its place in line behind the run that pays
  // for it.
  TheBackend().PushGameResult(153 - Profile().TweetCoins(), 1);
  TheBackend().ClaimMysteryBox();
  Settle();
  ExpectCoins(3);
  EXPECT_EQ(Profile().UnlockedCharactersHandlersHashes().size(), 2u);
}

TEST_F(ClaimsTest, HoldsAScriptBackUntilTheOneBeforeItHasEnded) {
  // Were the claim to overtake the slow report, the server would know of no video.
  Spoil("OnVideoAdWatched", {.stall = 150ms});
  TheBackend().VideoAdSeen();
  TheBackend().RequestAdReward();
  Settle();
  EXPECT_THAT(TakeHeard(), ElementsAre("OnVideoAdRewardRequest 32"));
}

TEST_F(ClaimsTest, GivesUpOnAServerThatHangsAndGoesOnWithTheNextScript) {
  // Far shorter than the stall of 60 seconds, so it is the client that ends the wait.
  engine::Use<platform::BackendClient>().session.timeout = 0.3f;
  Spoil("OnClaimReward", {.stall = 60s});
  Refuse("PlayerRatedApp");
  TheBackend().ClaimCoinBox();
  TheBackend().RequestRateReward();
  Settle();
  // The second script is refused without a stall, so it would be heard first if the two ran side
  // by side.
  EXPECT_THAT(TakeHeard(), ElementsAre("OnClaimReward failed", "PlayerRatedApp failed"));
}

TEST_F(ClaimsTest, RegistersForPushNotificationsOnlyWithATokenAndSaysWhetherItWorked) {
  Texts outcomes;
  // Makes a callback that notes one word. The word is captured by value because the outer lambda
  // has returned, and its parameter is gone, by the time the callback runs.
  const auto note = [&](const char* outcome) { return [&outcomes, outcome] { outcomes.push_back(outcome); }; };
  const auto registerToken = [&](const std::string& token) {
    TheBackend().RegisterForPushNotifications(token, note("registered"), note("not registered"));
    Settle();
  };
  // An empty token sends nothing and calls neither callback, which is why the list at the end has
  // no entry for it.
  registerToken("");
  EXPECT_TRUE(Requests("/client/push/register").empty());

  registerToken("a token from the push service");
  Refuse("/client/push/register");
  registerToken("a token from the push service");
  EXPECT_EQ(Requests("/client/push/register").size(), 2u);
  // Two registrations were sent and one was refused. The script runs only after one that worked.
  EXPECT_EQ(Requests("EnablePushNotifications").size(), 1u);

  PlayFabBackend& client = TheBackend().Object().Require<PlayFabBackend>();
  client.DisablePushNotifications(note("disabled"), note("not disabled"));
  Settle();
  Refuse("DisablePushNotifications");
  client.DisablePushNotifications(note("disabled"), note("not disabled"));
  Settle();
  EXPECT_THAT(outcomes, ElementsAre("registered", "not registered", "disabled", "not disabled"));
}

TEST_F(ClaimsTest, CreditsAKillToTheViewerWhoseNameIsLinked) {
  Play("open streaming\nwait 0.5\ntype Zeus\ntap signIn_submitButton\nwait 1");
  const std::string zeus = TheBackend().GetPlayFabId();
  const std::string zeusDevice = engine::Use<platform::StoredSettings>().GetString("deviceId");
  // No device id is a new device; an empty one would be a damaged one.
  const auto restartOn = [&](const std::string& device) {
    auto& settings = engine::Use<platform::StoredSettings>();
    device.empty() ? settings.Delete("deviceId") : settings.SetString("deviceId", device);
    Play("restart");
    Boot();
  };

  restartOn("");
  // The first two pairs send nothing: a killer who is also the killed, and a killer whose name no
  // account has linked. The other two reach the script, the last without a twitchHandler, as the
  // killed player has no name.
  for (const auto& [killer, killed] : {std::pair{"Zeus", "Zeus"}, {"Nobody", "Ann"}, {"Zeus", "Ann"}, {"Zeus", ""}}) {
    TheBackend().KilledByGodThreat(killer, killed);
    Settle();
  }
  const std::vector<Seen> kills = Requests("OnDeathByGod");
  ASSERT_EQ(kills.size(), 2u);
  EXPECT_EQ(kills[0].args, Json::Object({{"playFabId", zeus}, {"twitchHandler", "Ann"}}));
  EXPECT_EQ(kills[1].args, Json::Object({{"playFabId", zeus}}));

  // The deaths were reported from another account; going back to the first device id opens the
  // account that was credited with them.
  restartOn(zeusDevice);
  EXPECT_EQ(Profile().KillsCount(), 2);
  EXPECT_THAT(Profile().KillsList(), testing::Contains("Ann"));

  // The menu offers them first, pays them in the red box, and then offers them no more.
  const int before = Profile().TweetCoins();
  // The box must show 30, two kills at the patched 15 coins each.
  Play(R"(wait-until state == KILLS_BOX_OFFER 3
          wait 1.5
          tap kills_claimButton
          wait-until tappable:coinBox_button == true 8
          expect text:coinBox_reward == "30")");
  const engine::Skeleton& box = driver.Find("menu_coin_box/Box")->Require<engine::SkeletonRenderer>().GetSkeleton();
  // Compares addresses: the skin in use must be the very object that the skeleton's data holds as
  // "red".
  EXPECT_EQ(&box.CurrentSkin(), box.Data().FindSkin("red"));
  EXPECT_EQ(Profile().KillsCount(), 0);
  Play(R"(wait 1
          tap coinBox_button
          expect state == COIN_BOX_OPEN
          wait 1.5
          tap coinBox_button
          wait 1
          expect state == MAIN_MENU)");
  ExpectCoins(before + 30);
  // A new start loads the profile afresh, so reaching the main menu directly shows that the server
  // has cashed in the kills too.
  Play("restart");
  Boot();
  Play("wait 1\nexpect state == MAIN_MENU");
}

}  // namespace
}  // namespace TarvelonRunner::test
