/*
 * Checks that the server's scripts pay, charge and grant exactly once, also when requests run in
 * parallel, are repeated or come just before something is due. Player opens an account, Run calls
 * a script that must succeed, and Refusal gives the reason why one was turned down, or an empty
 * string when it was not. Balances carry on from step to step within a test, so expected amounts
 * depend on the order of the calls. Time moves only when a test adds to now, which starts at NOON.
 */
#include <set>

#include "server/harness.h"

namespace server::test {
namespace {

using Economy = ServerTest;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The reply of a script that pays: the reward and the balance after it. The key is a parameter
// because some scripts spell it RewardValue and others rewardValue.
Json Paid(const char* key, int reward, int balance) {
  return {{key, reward}, {"newTweetCoinAmount", balance}};
}

// OnLogin returns the daily mission as a string that holds JSON, so it has to be parsed once more.
Json LogInForMission(const Client& player) {
  return Json::parse(player.Run("OnLogin", {{"version", 37}}).get<std::string>());
}

TEST_F(Economy, ParallelClaimsOfACoinBoxPayOnceUntilTheNextIsDue) {
  const Client player = Player();
  std::atomic<int> paid = 0;
  // An empty refusal means that the claim was paid. The counter is atomic because sixteen threads
  // add to it.
  InParallel(16, [&](int) { paid += player.Refusal("OnClaimReward").empty(); });
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(player.Coins(), 50);
  EXPECT_EQ(player.ReadOnly("RewardPreviousClaimTimestamp"), std::to_string(NOON));

  // One unit short of an hour is still too early; the exact hour is enough.
  now += HOUR - 1;
  EXPECT_EQ(player.Refusal("OnClaimReward"), "NotDue");
  now += 1;
  Json expected = Paid("RewardValue", 50, 100);
  // The reply gives the time of the claim as a number, whereas the stored value read above is a
  // string.
  expected.update({{"RewardPreviousClaimTimestamp", NOON + HOUR}, {"TimeUntilNextReward", 60}});
  EXPECT_EQ(player.Run("OnClaimReward"), expected);
}

TEST_F(Economy, ParallelMysteryBoxesNeverOverdraw) {
  const Client player = Player();
  player.FinishRun(399);
  // At 100 coins a box, 399 coins pay for three of the sixteen claims and leave 99. With the
  // starting character that makes four.
  InParallel(16, [&](int) { player.Call("OnClaimMisteryBox"); });
  EXPECT_EQ(player.Coins(), 99);
  EXPECT_EQ(player.Characters().size(), 4u);
}

TEST_F(Economy, MysteryBoxesGiveEveryCharacterOnceByWeightAndTheLastTwoLast) {
  // Legendary outweighs the other classes so far that the first two boxes are all but certain to
  // hold one. The patch is read at the start, so it must be set before Start.
  patch["rewards"]["mysteryBoxWeights"] = {{"common", 1}, {"rare", 1}, {"legendary", 1e9}};
  Start();
  const Client player = Player();
  const Json items = player.Post("/client/catalog", {{"catalogVersion", "characters"}}).json["items"];
  ASSERT_GT(items.size(), 4u);
  // There is one box fewer than there are characters, so 100 coins are left at the end. The last
  // refusal is therefore not for want of money, and must not cost any.
  player.FinishRun(100 * static_cast<int>(items.size()));
  // The first character is owned from the start.
  std::vector<std::string> won;
  while (won.size() + 1 < items.size()) won.push_back(player.Run("OnClaimMisteryBox")["ItemId"]);

  for (const Json& item : items) {
    if (item["itemId"] == won[0] || item["itemId"] == won[1]) {
      EXPECT_EQ(item["itemClass"], "legendaryCharacter");
    }
  }
  EXPECT_EQ(won.end()[-2], "quexil");
  EXPECT_EQ(won.back(), "satanin");
  EXPECT_EQ(player.Characters().size(), items.size());
  EXPECT_EQ(player.Refusal("OnClaimMisteryBox"), "NothingLeft");
  EXPECT_EQ(player.Coins(), 100);
}

TEST_F(Economy, AVideoIsSpentOnceAndAChestAddsToItsRun) {
  const Client player = Player();
  // Each of the three scripts spends a watched video, so together they show that none is left.
  // Being refused spends nothing.
  const auto expectNoVideo = [&] {
    for (const char* script : {"OnVideoAdRewardRequest", "OnClaimChest", "StartCharacterDemo"}) {
      EXPECT_EQ(player.Refusal(script, {{"handler", "yeti"}}), "NoVideo") << script;
    }
  };
  expectNoVideo();
  // The time of the last video starts at the account's creation, which spares a new player interstitials.
  EXPECT_EQ(player.ReadOnly("videoAdWatchedTimestamp"), std::to_string(NOON));
  now += HOUR;
  player.Run("OnVideoAdWatched");
  EXPECT_EQ(player.ReadOnly("videoAdWatchedTimestamp"), std::to_string(NOON + HOUR));
  EXPECT_EQ(player.Refusal("StartCharacterDemo", {{"handler", "redhead"}}), "AlreadyOwned");  // and keeps the video
  EXPECT_EQ(player.Run("OnVideoAdRewardRequest"), Paid("RewardValue", 30, 30));
  expectNoVideo();

  player.Run("OnVideoAdWatched");
  // The chest brings the 30 coins to 100, and the run's own 12 then make 112. The run does not pay
  // the chest again.
  EXPECT_EQ(player.Run("OnClaimChest"), Paid("RewardValue", 70, 100));
  EXPECT_EQ(player.Run("OnPushGameResults", {{"tweetCoins", 12}, {"highScore", 80.0}})["TweetCoins"], 112);
  expectNoVideo();
}

TEST_F(Economy, ARunSentAgainUnderItsIdCountsOnceForEachAccount) {
  const Client player = Player(), other = Player("device-two");
  const Json run = {{"tweetCoins", 12}, {"highScore", 80.0}, {"runId", "a1"}};
  EXPECT_EQ(player.Run("OnPushGameResults", run)["TweetCoins"], 12);
  // The refused repeat changes nothing: the next run under a new ID brings the balance to 24, not
  // 36, and two runs are counted.
  EXPECT_EQ(player.Refusal("OnPushGameResults", run), "AlreadyCounted");
  EXPECT_EQ(other.Run("OnPushGameResults", run)["TweetCoins"], 12);
  Json next = run;
  next["runId"] = "a2";
  EXPECT_EQ(player.Run("OnPushGameResults", next)["TweetCoins"], 24);
  EXPECT_EQ(player.Post("/client/statistics", {{"names", {"historicRuns"}}}).json["statistics"][0]["value"], 2);
  // An ID of 65 characters is refused as bad input, not cut short.
  next["runId"] = std::string(65, 'r');
  EXPECT_EQ(player.Call("OnPushGameResults", next).Code(), 1000);
}

TEST_F(Economy, TrialsExpireAndOnlyOwnedCharactersAreSaved) {
  const Client player = Player();
  player.Run("OnVideoAdWatched");
  EXPECT_EQ(player.Run("StartCharacterDemo", {{"handler", "yeti"}})["time"], NOON + 10 * MINUTE);
  // The trial stands after the starting character in the inventory and carries its end. Until then
  // it can be played but not saved as the current character.
  EXPECT_EQ(player.Post("/client/inventory").json["items"][1]["expiration"], NOON + 10 * MINUTE);
  EXPECT_EQ(player.Refusal("SetCurrentCharacter", {{"handler", "yeti"}}), "NotOwned");
  // A trial is over at the very moment of its expiration, not one step later.
  now += 10 * MINUTE;
  EXPECT_THAT(player.Characters(), ElementsAre("redhead"));

  player.FinishRun(100);
  const std::string won = player.Run("OnClaimMisteryBox")["ItemId"];
  player.Run("SetCurrentCharacter", {{"handler", won}});
  EXPECT_EQ(player.ReadOnly("CurrentCharacter"), won);
}

TEST_F(Economy, RatingPaysOncePerAccountAndSharingOncePerRun) {
  const Client player = Player();
  EXPECT_EQ(player.Run("PlayerRatedApp"), Paid("rewardValue", 90, 90));
  EXPECT_EQ(player.Refusal("PlayerRatedApp"), "AlreadyPaid");
  // Two runs still allow only one paid share: the second round begins with a refusal although two
  // runs went before it. Those runs bring no coins, so the balance rises by 20 each time, from 90
  // to 110 and 130.
  for (const int balance : {110, 130}) {
    EXPECT_EQ(player.Refusal("OnShareDeath"), "AlreadyPaid");
    player.FinishRun(0);
    player.FinishRun(0);
    EXPECT_EQ(player.Run("OnShareDeath"), Paid("RewardValue", 20, balance));
  }
}

TEST_F(Economy, KillsAreCreditedToTheSenderAndPaidOnce) {
  const Client viewer = Player("viewer");
  const Client streamer = Player("streamer");
  const Json name = {{"service", "TwitchId"}, {"userId", "Ada"}};
  EXPECT_TRUE(streamer.Post("/client/lookup/generic", name).json["accounts"].empty());
  viewer.Post("/client/link/generic", name);
  // The streamer knows only a name, and the lookup turns it into the account that is to get the
  // credit.
  const Json killer = streamer.Post("/client/lookup/generic", name).json["accounts"][0]["accountId"];

  for (int kill = 0; kill < 2; ++kill) streamer.Run("OnDeathByGod", {{"playFabId", killer}, {"twitchHandler", "Bo"}});
  EXPECT_EQ(viewer.Refusal("OnDeathByGod", {{"playFabId", killer}}), "OwnKill");
  EXPECT_EQ(streamer.Call("OnDeathByGod", {{"playFabId", "nobody"}}).Code(), 1001);
  // Both kills count, but the same handler is listed once. The two refused reports above leave no
  // trace.
  EXPECT_EQ(viewer.ReadOnly("twitchUsersKillCount"), "2");
  EXPECT_EQ(viewer.ReadOnly("twitchUsersKillList"), R"(["Bo"])");

  EXPECT_EQ(viewer.Run("CashInTwitchKills"), Paid("rewardValue", 30, 30));
  // With no kills left the script pays 0 instead of refusing.
  EXPECT_EQ(viewer.Run("CashInTwitchKills"), Paid("rewardValue", 0, 30));
  EXPECT_EQ(viewer.ReadOnly("twitchUsersKillList"), "[]");
}

TEST_F(Economy, TheLastCharacterMissionGrantsTheSecretCharacter) {
  const Client player = Player();
  const Json data = player.Post("/client/titleData").json["data"];
  const Json objectives = Json::parse(data["characterMissionsObjectives"].get<std::string>());
  for (const auto& [handle, objective] : objectives.items()) {
    // One step short of the objective, so satanin must not be there yet, not even in the last
    // round. The 3 that follow overshoot.
    player.Run("OnCharacterMissionProgress", {{"character", handle}, {"progress", objective.get<int>() - 1}});
    EXPECT_THAT(player.Characters(), Not(Contains("satanin")));
    player.Run("OnCharacterMissionProgress", {{"character", handle}, {"progress", 3}});
  }
  EXPECT_THAT(player.Characters(), Contains("satanin"));
  // Progress stops at the objective: with an objective of 10, 9 + 3 is kept as 10.
  EXPECT_EQ(Json::parse(player.ReadOnly("CharacterMissionsProgresses")), objectives);
}

TEST_F(Economy, ADailyMissionIsCountedPaidOnceAndReplacedAtMidnight) {
  const Client player = Player();
  const Json mission = LogInForMission(player);
  const int objective = mission["Objective"];
  const auto step = [&](int amount) { return Json{{"missionId", mission["Type"]}, {"statIncrement", amount}}; };
  EXPECT_EQ(mission["IsNew"], true);
  // Midnight is twelve hours after NOON, however late in the day a mission is given.
  EXPECT_EQ(mission["Deadline"], NOON + 12 * HOUR);

  EXPECT_EQ(player.Run("IncrementDailyMission", step(objective - 1))["missionAccomplished"], false);
  EXPECT_EQ(player.Refusal("IncrementDailyMission", {{"missionId", "showOff"}, {"statIncrement", 1}}), "NoMission");
  EXPECT_EQ(player.Refusal("OnClaimDailyMission"), "NotAccomplished");
  EXPECT_EQ(player.Run("IncrementDailyMission", step(1)),
            (Json{{"missionAccomplished", true}, {"statResult", objective}}));
  // The player had no coins before, so the reward and the new balance are the same number.
  EXPECT_EQ(player.Run("OnClaimDailyMission"), Paid("rewardValue", mission["Reward"], mission["Reward"]));
  EXPECT_EQ(player.Refusal("OnClaimDailyMission"), "AlreadyPaid");

  const Json statistic = {{"names", {mission["Statistic"]}}};
  // Just before midnight another login must return the same mission, with nothing but its state
  // changed.
  now += 12 * HOUR - 1;
  Json expected = mission;
  expected.update({{"IsNew", false}, {"Completed", true}, {"Claimed", true}, {"Progress", std::to_string(objective)}});
  EXPECT_EQ(LogInForMission(player), expected);
  EXPECT_EQ(player.Post("/client/statistics", statistic).json["statistics"][0]["value"], objective);

  now += 1;
  // The old mission ends at midnight by itself, but a new one comes only with the next login,
  // which also sets the statistic back to 0.
  EXPECT_EQ(player.Refusal("IncrementDailyMission", step(1)), "NoMission");
  const Json next = LogInForMission(player);
  EXPECT_NE(next["Type"], mission["Type"]);
  EXPECT_EQ(next["Claimed"], false);
  EXPECT_EQ(player.Post("/client/statistics", statistic).json["statistics"][0]["value"], 0);
}

TEST_F(Economy, DailyMissionsAreOnesThatThePlayerCanDo) {
  options.database.clear();  // hundreds of days, without a sync for each
  Start();
  const Client player = Player();
  // Gathers, for each type of mission, the condition values seen on 200 days. Each day is one
  // login, and now goes on from where the first call left it when the function is called again.
  const auto missionsOfManyDays = [&] {
    std::map<std::string, std::set<std::string>> valuesByType;
    for (int day = 0; day < 200; ++day, now += DAY) {
      const Json mission = LogInForMission(player);
      valuesByType[mission["Type"]].insert(mission["ConditionValue"].get<std::string>());
    }
    return valuesByType;
  };
  auto missions = missionsOfManyDays();
  // The size is checked before the lookups because operator[] would add an entry for a type that
  // never came up.
  EXPECT_EQ(missions.size(), 10u);
  // While only the starting character is owned, no mission may name another one.
  EXPECT_THAT(missions["goGoGo"], ElementsAre("redhead"));
  EXPECT_THAT(missions["beHero"], ElementsAre("common"));

  // Every character but the first, which is owned from the start.
  const auto others =
      static_cast<int>(player.Post("/client/catalog", {{"catalogVersion", "characters"}}).json["items"].size()) - 1;
  // 100 coins for each character not yet owned, so that the boxes below empty the catalog.
  player.FinishRun(100 * others);
  for (int box = 0; box < others; ++box) player.Run("OnClaimMisteryBox");
  missions = missionsOfManyDays();
  // With every character owned, this type must not come up on any of the 200 days.
  EXPECT_FALSE(missions.contains("togheter"));
  EXPECT_THAT(missions["goGoGo"], Not(Contains("quexil")));
}

}  // namespace
}  // namespace server::test
