/*
 * Starts the game again and again against a server that remembers its accounts, and checks how a
 * login finds an account, fails, retries and delivers reports left over from before. Connect
 * restarts, subscribes to both outcomes and returns those heard; a test spoils a step before it
 * and mends it afterwards. Which account opens depends on two stored settings, customID and
 * deviceId, so several tests change them between two starts. What reached the server is then read
 * from its list of requests or from the profile that the next login loads.
 */
#include "engine/core/hash.h"
#include "engine/scene/scene_object.h"
#include "online/backend/play_fab_backend.h"
#include "online/online_test.h"
#include "platform/files.h"
#include "platform/services/secret_ids.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner::test {
namespace {

using engine::Use;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ConnectionTest : public OnlineTest {
 protected:
  /// Starts the game and waits until its connection has an outcome.
  Texts Connect() {
    Play("restart");
    // The backend appears some time after the restart, and its connection may end soon after that.
    // Subscribing as soon as it exists keeps the outcome from being missed.
    driver.WaitUntil([] { return bool(Tarvelon::Backend()); }, 1);
    Hear("connected", TheBackend().successfulPlayFabConnectionListeners);
    Hear("failed", TheBackend().failedPlayFabConnectionListeners);
    // Waits a fixed time instead of stopping at the first event, so that a second outcome would be
    // heard too. An empty list means that there was none in these four seconds.
    driver.Wait(4);
    return TakeHeard();
  }
  // Looks the agent up on each call, because every restart brings a new backend and a reference
  // kept from before would not outlive it.
  static PlayFabAuthAgent& Agent() { return TheBackend().Object().Require<PlayFabBackend>().AuthAgent(); }
};

TEST_F(ConnectionTest, FindsTheAccountAndAllItsProgressAgainAfterARestart) {
  EXPECT_THAT(Connect(), ElementsAre("connected"));
  EXPECT_EQ(Requests("/client/inventory").size(), 1u);
  const std::string account = TheBackend().GetPlayFabId();
  const int coins = Profile().TweetCoins();

  // The game quits at once: what is still in line must get through all the same.
  TheBackend().PushGameResult(12, 345);
  TheBackend().CompleteRunningTutorial();
  TheBackend().CompleteChestTutorial();
  TheBackend().RateGame();
  TheBackend().CharacterMissionProgress(engine::Hash("redhead"), 2);
  TheBackend().VideoAdSeen();
  TheBackend().TryCharacter(engine::Hash("bunny"));

  EXPECT_THAT(Connect(), ElementsAre("connected"));
  EXPECT_EQ(TheBackend().GetPlayFabId(), account);
  EXPECT_EQ(Profile().TweetCoins(), coins + 12);
  EXPECT_EQ(Profile().HighScore(), 345);
  EXPECT_EQ(Profile().RunsCount(), 1);
  EXPECT_TRUE(Profile().RunningTutorialDone() && Profile().ChestTutorialDone() && Profile().GameRated());
  // The two tutorials that were not reported must still be open, so the flags travel one by one
  // and not as a group.
  EXPECT_FALSE(Profile().CoinBoxTutorialDone() || Profile().MysteryBoxTutorialDone());
  EXPECT_EQ(Profile().GetCharacterMissionProgress(engine::Hash("redhead")), 2);
  EXPECT_TRUE(Profile().IsCharacterUnlocked(engine::Hash("bunny")));
  EXPECT_GT(Profile().LastVideoAdSeenTime(), 0);
  EXPECT_NE(Profile().CurrentDailyMission().Type(), "");
}

TEST_F(ConnectionTest, ARunWhoseAnswerWasLostIsSentAgainAtTheNextStartAndCountedOnce) {
  Connect();
  const int coins = Profile().TweetCoins();
  // The server counts the run, but its answer is lost, and then the game ends.
  Spoil("OnPushGameResults", {.answer = server::Response{502, "{}"}, .carryOut = true});
  TheBackend().PushGameResult(12, 345);
  Settle();
  Mend("OnPushGameResults");

  EXPECT_THAT(Connect(), ElementsAre("connected"));
  Settle();
  const std::vector<Seen> sent = Requests("OnPushGameResults");
  ASSERT_EQ(sent.size(), 2u);
  // The run is sent again with exactly the same arguments, so the server can tell that it has
  // counted it. That is why the balance grows by 12 and not by 24.
  EXPECT_EQ(sent[1].args, sent[0].args);
  EXPECT_EQ(Profile().TweetCoins(), coins + 12);
  EXPECT_EQ(Profile().RunsCount(), 1);
  EXPECT_EQ(Profile().HighScore(), 345);

  Connect();
  // The answer has settled the run, so a further start has nothing left to send.
  EXPECT_EQ(Requests("OnPushGameResults").size(), 2u);
  EXPECT_EQ(Profile().RunsCount(), 1);
}

TEST_F(ConnectionTest, RunsThatFoundTheServerDownGoOutInOrderAsSoonAsItAnswersAgain) {
  Connect();
  const int coins = Profile().TweetCoins();
  Refuse("OnPushGameResults");
  TheBackend().PushGameResult(5, 10);
  Settle();
  TheBackend().PushGameResult(7, 20);
  Settle();
  // Three requests for two runs: one of them was tried again while the server was still refusing.
  EXPECT_EQ(Requests("OnPushGameResults").size(), 3u);
  Mend("OnPushGameResults");

  // Any script that succeeds will do: it shows that the server answers again, which sends the
  // waiting runs on their way.
  TheBackend().RateGame();
  Settle();
  const std::vector<Seen> sent = Requests("OnPushGameResults");
  ASSERT_EQ(sent.size(), 5u);
  // The older run, with 5 coins, goes first and the one with 7 follows.
  EXPECT_EQ(sent[3].args["tweetCoins"], 5);
  EXPECT_EQ(sent[4].args["tweetCoins"], 7);
  EXPECT_EQ(Profile().TweetCoins(), coins + 12);
  // This start's profile counted them at their ends already.
  EXPECT_EQ(Connect(), Texts{"connected"});
  EXPECT_EQ(Profile().RunsCount(), 2);
  EXPECT_EQ(Requests("OnPushGameResults").size(), 5u);
}

TEST_F(ConnectionTest, KeepsTheTicketOutOfTheSettingsAndBothSecretsOutOfTheLog) {
  std::string log;
  engine::SetLogSink([&](engine::LogLevel, std::string_view line) { log += line; });
  Connect();
  // Takes away the sink, whose lambda refers to the local string and must not be called once the
  // test has ended.
  engine::SetLogSink({});

  const std::string ticket = Requests("OnLogin").at(0).ticket;
  const std::string deviceId = Use<platform::StoredSettings>().GetString("deviceId");
  EXPECT_THAT(deviceId, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_THAT(*platform::ReadFile(driver.options.game.dataDirectory + "/settings.json"), Not(HasSubstr(ticket)));
  // Finding LoggedState proves that the sink was fed throughout the login. Without it an empty log
  // would pass the other two checks.
  EXPECT_THAT(log, testing::AllOf(HasSubstr("LoggedState"), Not(HasSubstr(ticket)), Not(HasSubstr(deviceId))));
}

TEST_F(ConnectionTest, FailsOnceForAnyStepThatFailsAndConnectsOnARetry) {
  for (const char* step : {"/client/login/device", "OnLogin", "/client/titleData", "/client/catalog",
                           "/client/readOnlyData", "/client/statistics", "/client/inventory"}) {
    SCOPED_TRACE(step);
    Refuse(step);
    EXPECT_THAT(Connect(), ElementsAre("failed"));
    // A login may have gone through before a later step failed. Its account id must not stay
    // behind, or the game would look connected.
    EXPECT_EQ(TheBackend().GetPlayFabId(), "");
    Mend(step);
    // The dialog retries within the same run of the game, so anything left over from the failed
    // attempt would get in its way here.
    Play("tap dialog_firstButton\nwait 1");
    EXPECT_THAT(TakeHeard(), testing::AllOf(Contains("connected"), Not(Contains("failed"))));
  }
}

TEST_F(ConnectionTest, LeavesEachStateOfTheLoginBeforeItEntersTheNextAndStartsAfreshOnARetry) {
  Texts states;
  engine::SetLogSink([&](engine::LogLevel, std::string_view line) {
    if (line.find("to state ") != line.npos || line.find("Exit state ") != line.npos) states.emplace_back(line);
  });
  Refuse("/client/login/device");
  Connect();
  Mend("/client/login/device");
  Play("tap dialog_firstButton\nwait 1");
  engine::SetLogSink({});

  using testing::EndsWith;
  // The first three lines belong to the attempt that fails, the other four to the retry. Only the
  // ends are compared, which leaves room for whatever the logger puts in front.
  EXPECT_THAT(states,
              ElementsAre(EndsWith("Enter to state LoginWithDeviceIDState."),
                          EndsWith("Exit state LoginWithDeviceIDState."), EndsWith("Enter to state DisconnectedState."),
                          EndsWith("Exit state DisconnectedState."), EndsWith("Enter to state LoginWithDeviceIDState."),
                          EndsWith("Exit state LoginWithDeviceIDState."), EndsWith("Enter to state LoggedState.")));
}

TEST_F(ConnectionTest, KeepsADrawnMissionNewThroughARetry) {
  Connect();
  // 86400 seconds are one day, so the next login draws a new mission.
  Play("skip 86400");
  // The login has drawn the day's mission when the next step fails.
  Refuse("/client/titleData");
  EXPECT_THAT(Connect(), ElementsAre("failed"));
  Mend("/client/titleData");
  // The retry logs in again and finds a mission that is already drawn. The game opens on
  // DAILY_MISSION only if it remembers from the first attempt that the mission is new.
  Play("tap dialog_firstButton\nwait-until scene == PLAY_SCENE\nwait 0.5\nexpect state == DAILY_MISSION");
}

TEST_F(ConnectionTest, NamesWhatIsWrongWithAnAnswerAndFails) {
  // Each row breaks the answer to one step and gives the word that the error must contain. For
  // read-only data that is TimeUntilNextReward, the key missing beside
  // RewardPreviousClaimTimestamp.
  const struct {
    const char *step, *answer, *named;
  } CASES[] = {
      {"OnLogin", R"({"result": {}})", "OnLogin"},
      {"/client/titleData", R"({"data": {"minBuildRequiredAndroid": "new"}})", "minBuildRequiredAndroid"},
      {"/client/catalog", R"({"items": []})", "catalog"},
      {"/client/readOnlyData", R"({"data": {"RewardPreviousClaimTimestamp": "0"}})", "TimeUntilNextReward"},
      {"/client/inventory", R"({"currencies": {}, "items": []})", "TC"},
  };
  for (const auto& [step, answer, named] : CASES) {
    SCOPED_TRACE(step);
    Answer(step, answer);
    driver.ExpectErrors(named);
    EXPECT_THAT(Connect(), ElementsAre("failed"));
    EXPECT_THAT(driver.Errors().back(), HasSubstr(named));
    Mend(step);
  }
}

TEST_F(ConnectionTest, HoldsABuildThatIsTooOldBehindItsDialog) {
  driver.serverOptions.titlePatch = R"({"settings": {"minBuildRequiredAndroid": 38}})";
  // Neither event is heard: a build below the minimum of 38 counts neither as connected nor as
  // failed. The login stops at the title data, before it asks for the catalog.
  EXPECT_THAT(Connect(), ElementsAre());
  EXPECT_TRUE(Requests("/client/catalog").empty());
  Play("tap dialog_firstButton\nexpect quitting == true");
}

TEST_F(ConnectionTest, FallsBackToTheDeviceOnlyWhenTheCustomIdHasNoAccount) {
  driver.Game();
  Use<platform::StoredSettings>().SetString("customID", "an id that nobody has linked");
  EXPECT_THAT(Connect(), ElementsAre("connected"));

  Refuse("/client/login/custom");
  EXPECT_THAT(Connect(), ElementsAre("failed"));
  // The one device login is that of the first start, when the custom id had no account. Falling
  // back after any other failure could open a different account from the player's own.
  EXPECT_EQ(Requests("/client/login/device").size(), 1u);
}

TEST_F(ConnectionTest, TakesAnIdThatTheServerRefusesAsDamageAndTellsOfALostAccountOnlyWhenOneIs) {
  Connect();
  const std::string account = TheBackend().GetPlayFabId();
  const char* NOTICE = platform::ACCOUNT_LOST_NOTICE_KEY;

  // Too long to be any account's: the device's own account opens instead, and nothing is lost.
  Use<platform::StoredSettings>().SetString("customID", std::string(300, 'c'));
  EXPECT_THAT(Connect(), ElementsAre("connected"));
  EXPECT_EQ(TheBackend().GetPlayFabId(), account);
  // The refused id is deleted, so the next start does not run into it again.
  EXPECT_FALSE(Use<platform::StoredSettings>().Has("customID"));
  EXPECT_EQ(Use<platform::StoredSettings>().GetInt(NOTICE), 0);

  Use<platform::StoredSettings>().SetString("deviceId", std::string(300, 'a'));
  EXPECT_THAT(Connect(), ElementsAre("connected"));
  EXPECT_NE(TheBackend().GetPlayFabId(), account);
  EXPECT_THAT(Use<platform::StoredSettings>().GetString("deviceId"), testing::MatchesRegex("[0-9a-f]{32}"));
  // The old device id was the only way to the account, so a new id means a new account, and this
  // time the notice is due.
  EXPECT_EQ(Use<platform::StoredSettings>().GetInt(NOTICE), 1);
  // One for the first start, one for the fallback from the custom id, and two for the last: the
  // damaged device id and the new one made in its place.
  EXPECT_EQ(Requests("/client/login/device").size(), 4u);

  // A server that refuses every id is not asked for ever.
  Spoil("/client/login/device",
        {.answer = server::Response{400, R"({"code": 1000, "message": "\"deviceId\" must be good."})"}});
  EXPECT_THAT(Connect(), ElementsAre("failed"));
  // Two more than before: the stored id, then one new id, and after that the login gives up.
  EXPECT_EQ(Requests("/client/login/device").size(), 6u);
}

TEST_F(ConnectionTest, MergesASecondDeviceIntoTheAccountOfItsCustomId) {
  const std::string handle = "a long and secret handle";
  Connect();
  const std::string first = TheBackend().GetPlayFabId();
  Agent().LinkTwitterCustomID(handle);
  Settle();
  EXPECT_EQ(Use<platform::StoredSettings>().GetString("customID"), handle);

  Agent().DisconnectFromTwitter();
  // With both ids gone the next start counts as a new device and gets an account of its own.
  // Either one left in place would lead back to the first account.
  Use<platform::StoredSettings>().Delete("deviceId");
  Connect();
  ASSERT_NE(TheBackend().GetPlayFabId(), first);
  TheBackend().PushGameResult(0, 77);
  // The handle already belongs to the first account, so this link has to join two accounts.
  Agent().LinkTwitterCustomID(handle);
  Settle();

  Connect();
  EXPECT_EQ(TheBackend().GetPlayFabId(), first);
  // The 77 was run on the second account. Finding it under the first one's id shows a merge, not a
  // mere switch.
  EXPECT_EQ(Profile().HighScore(), 77);
}

TEST_F(ConnectionTest, TheDesktopProviderLinksFindsAndUnlinksAnAccountByCustomId) {
  Connect();
  std::string account;
  const auto failed = [](const platform::ServiceError& error) { ADD_FAILURE() << error.message; };
  // The first callback notes the account that a login opened, and a call to any of the other three
  // fails the test.
  PlayFabDesktopAuthProvider provider([&](const engine::Json& login) { account = login.At("accountId").AsString(); },
                                      failed, failed, failed);
  provider.LinkDeviceToPlayFabAccount(false);
  Settle();
  provider.LoginDeviceToPlayFab();
  Settle();
  EXPECT_EQ(account, TheBackend().GetPlayFabId());

  // Logs in from inside the callback, once the unlinking is done. A login sent beside it might
  // still find the linked account.
  provider.UnlinkDeviceFromPlayFabAccount([&] { provider.LoginDeviceToPlayFab(); });
  Settle();
  EXPECT_NE(account, TheBackend().GetPlayFabId());
}

}  // namespace
}  // namespace TarvelonRunner::test
