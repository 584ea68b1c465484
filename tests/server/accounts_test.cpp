/*
 * Drives a running server through its HTTP interface to check how accounts are found, linked,
 * limited, merged and kept on disk. Player logs in with a device ID, so the same ID leads back to
 * the same account, while Anonymous sends requests without a ticket. Time is the variable now,
 * which tests move forward by hand. Start begins the server anew on the same database, and a test
 * that touches the database file itself stops the server first by resetting running.
 */
#include <sqlite3.h>

#include <fstream>
#include <set>

#include "server/common/secrets.h"
#include "server/harness.h"

namespace server::test {
namespace {

using Accounts = ServerTest;
using testing::HasSubstr;

// Long enough to be accepted as a custom ID, unlike "nickname", which CannotLinkWhatAnotherHolds
// sees refused with 1000.
const std::string CUSTOM_ID = "a-long-and-secret-custom-id";

TEST_F(Accounts, AreFoundAgainAfterARestartAndKeptApart) {
  const Client before = Player();
  before.FinishRun(42, 123.9);
  before.FinishRun(0, 21);
  before.Run("OnChestTutorialCompleted");
  // From here only what reached the database is left; the new login below uses the same default
  // device.
  Start();

  const Client after = Player();
  EXPECT_EQ(after.accountId, before.accountId);
  EXPECT_EQ(after.Coins(), 42);
  EXPECT_EQ(after.ReadOnly("ChestTutorialCompleted"), "true");
  EXPECT_EQ(after.ReadOnly("RewardTutorialCompleted"), "false");
  const Json names = {"HighScore", "historicRuns", "historicAverageScore", "accumulatedScore", "unspentVideos"};
  // Fractions are dropped: 123.9 and 21 give a high score of 123, a sum of 144 and an average of
  // 72, where rounding up would give 124 and 145. The name unspentVideos is asked for too, but
  // must be missing from the reply.
  EXPECT_EQ(after.Post("/client/statistics", {{"names", names}}).json["statistics"], Json::parse(R"([
    {"name": "HighScore", "value": 123}, {"name": "historicRuns", "value": 2},
    {"name": "historicAverageScore", "value": 72}, {"name": "accumulatedScore", "value": 144}])"));
  after.Run("OnTutorialsRestarted");
  EXPECT_EQ(after.ReadOnly("ChestTutorialCompleted"), "false");

  // The quote and the SQL are to be taken as an ordinary device ID, which makes a fresh account
  // with no coins and the starting character.
  const Client other = Player("x'; DROP TABLE accounts; --");
  EXPECT_EQ(other.Coins(), 0);
  EXPECT_THAT(other.Characters(), testing::ElementsAre("redhead"));
}

TEST_F(Accounts, KeepNoSecretInClear) {
  const Client player = Player("a-device-secret");
  ASSERT_EQ(player.Post("/client/link/custom", {{"customId", CUSTOM_ID}}).status, 200);
  ASSERT_EQ(player.Post("/client/link/generic", {{"service", "QuillbaneIDService"}, {"userId", CUSTOM_ID}}).status,
            200);
  // The server is stopped so that the file is read once nothing writes to it any more.
  running.reset();

  std::ifstream file(options.database, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(file), {});
  // The account ID is stored as it is, so finding it proves that this account's data is among the
  // bytes searched. Without this check an empty or wrong file would pass the loop below.
  ASSERT_TRUE(bytes.find(player.accountId) != std::string::npos);
  for (const std::string& secret : {std::string("a-device-secret"), CUSTOM_ID, player.ticket}) {
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
  }
}

TEST_F(Accounts, AStreamingNameIsOneNameHoweverItIsComposed) {
  // Both look the same but differ in bytes: one code point for the accented letter, against a
  // plain e followed by a combining accent. Their hashes therefore differ as well, unless the name
  // is normalized first.
  const std::string composed = "Jos\u00e9", decomposed = "Jose\u0301";
  const Client streamer = Player("streamer"), other = Player("other");
  // Kept as it came, as a name was before names were compared in NFC.
  running.reset();
  sqlite3* connection = nullptr;
  sqlite3_open(options.database.c_str(), &connection);
  // The row holds the hash of the decomposed spelling, which a lookup that hashes only the NFC
  // form would not find.
  const std::string insert =
      "INSERT INTO generic_ids VALUES ('TwitchId', '" + HashSecret(decomposed) + "', '" + streamer.accountId + "')";
  sqlite3_exec(connection, insert.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(connection);
  Start();

  const auto link = [&](const Client& who, const std::string& name) {
    return Client{running->Url(), who.ticket}.Post("/client/link/generic", {{"service", "TwitchId"}, {"userId", name}});
  };
  // Gives null when nobody holds the name, so that a comparison with an account ID fails instead
  // of reading the first element of an empty array.
  const auto holder = [&](const std::string& name) {
    const Reply found = Player("other").Post("/client/lookup/generic", {{"service", "TwitchId"}, {"userId", name}});
    return found.json["accounts"].empty() ? Json() : found.json["accounts"][0]["accountId"];
  };
  // Either spelling must find the old row, and either must count as taken when another account
  // asks for it.
  for (const std::string& name : {composed, decomposed}) {
    EXPECT_EQ(holder(name), streamer.accountId) << name;
    EXPECT_EQ(link(other, name).Code(), 1184) << name;
  }
  // The holder may link the name again in its other spelling, and must still be found under the
  // first.
  EXPECT_EQ(link(streamer, composed).status, 200);
  EXPECT_EQ(holder(decomposed), streamer.accountId);
  // U+3164 is a filler that shows as blank, so this name would look just like "Ada".
  EXPECT_EQ(link(other, "Ada\u3164").Code(), 1000);
}

TEST_F(Accounts, OneNetworkMakesAFewAtOnceAndThenAFewAnHour) {
  const auto logIn = [&](const std::string& device, const std::string& from = "", bool create = true) {
    return Anonymous(from).Post("/client/login/device",
                                {{"titleId", "tarvelon"}, {"deviceId", device}, {"createAccount", create}});
  };
  for (int device = 0; device < 10; ++device) EXPECT_EQ(logIn("phone " + std::to_string(device)).status, 200);
  // All three ways to make an account draw on the same allowance, which the ten phones have used
  // up.
  const Reply refused[] = {
      logIn("phone 10"),
      Anonymous().Post("/client/login/custom",
                       {{"titleId", "tarvelon"}, {"customId", CUSTOM_ID}, {"createAccount", true}}),
      Anonymous().Post("/games/signIn", {{"titleId", "tarvelon"}, {"deviceId", "phone 10"}})};
  for (const Reply& reply : refused) {
    EXPECT_EQ(reply.Code(), 2004);
    EXPECT_THAT(reply.text, HasSubstr("Too many accounts were made from your network"));
  }
  // The limit is on making accounts, not on logging in: an unknown device that asks for no account
  // hears that there is none, a known one gets in, and another network has an allowance of its
  // own.
  EXPECT_EQ(logIn("phone 10", "", false).Code(), 1001);
  EXPECT_EQ(logIn("phone 0").json["newAccount"], false);
  EXPECT_EQ(logIn("tablet", Neighbour(1)).status, 200);

  // Six minutes give back exactly one account, which is a rate of ten an hour: phone 10 gets it
  // and phone 11 is refused.
  now += 6 * MINUTE;
  EXPECT_EQ(logIn("phone 10").status, 200);
  EXPECT_EQ(logIn("phone 11").Code(), 2004);
}

TEST_F(Accounts, TicketsExpireOnlyWhenUnused) {
  const Client idle = Player();
  const Client playing = Player();
  // Each request renews the ticket, so the one used weekly outlasts eight weeks. The idle one must
  // not be used before the loop ends, or it would be renewed as well.
  for (int week = 0; week < 8; ++week) {
    now += 7 * DAY;
    EXPECT_EQ(playing.Post("/client/inventory").status, 200);
  }
  EXPECT_EQ(idle.Post("/client/inventory").status, 401);
  EXPECT_EQ(Anonymous().Post("/client/inventory").status, 401);
}

TEST_F(Accounts, CannotLinkWhatAnotherHolds) {
  const Client first = Player("first");
  const Client second = Player("second");
  const std::pair<const char*, Json> links[] = {
      {"/client/link/custom", {{"customId", CUSTOM_ID}}},
      {"/client/link/generic", {{"service", "TwitchId"}, {"userId", "Ada"}}},
      {"/client/link/device", {{"deviceId", "tablet"}}},
  };
  for (const auto& [path, body] : links) {
    EXPECT_EQ(first.Post(path, body).status, 200) << path;
    EXPECT_EQ(second.Post(path, body).Code(), 1184) << path;
    // Linking again what one already holds is no error, so a client may repeat the request.
    EXPECT_EQ(first.Post(path, body).status, 200) << path;
  }
  EXPECT_EQ(second.Post("/client/link/custom", {{"customId", "nickname"}}).Code(), 1000);
  EXPECT_EQ(first.Post("/client/account", {{"customId", CUSTOM_ID}}).json["customIdMatches"], true);

  // Unlinking what another account holds is answered as not found and changes nothing: the tablet
  // still leads to the first account.
  EXPECT_EQ(second.Post("/client/unlink/device", {{"deviceId", "tablet"}}).status, 404);
  EXPECT_EQ(Player("tablet").accountId, first.accountId);
  // With forceLink the device moves over instead of being refused, and from then on logs in to the
  // second account.
  EXPECT_EQ(second.Post("/client/link/device", {{"deviceId", "tablet"}, {"forceLink", true}}).status, 200);
  EXPECT_EQ(Player("tablet").accountId, second.accountId);
  EXPECT_EQ(second.Post("/client/unlink/device", {{"deviceId", "tablet"}}).status, 200);
  // Once unlinked, the tablet belongs to nobody, so this login makes a new account.
  EXPECT_NE(Player("tablet").accountId, second.accountId);

  EXPECT_EQ(second.Post("/client/unlink/custom", {{"customId", CUSTOM_ID}}).status, 404);
  Json login = {{"titleId", "tarvelon"}, {"customId", CUSTOM_ID}, {"createAccount", false}};
  EXPECT_EQ(Anonymous().Post("/client/login/custom", login).json["accountId"], first.accountId);
  login["customId"] = "unknown";
  EXPECT_EQ(Anonymous().Post("/client/login/custom", login).Code(), 1001);
}

TEST_F(Accounts, MergeOnlyWithProofOfBoth) {
  const Client primary = Player("first");
  const Client secondary = Player("second");
  primary.Post("/client/link/custom", {{"customId", CUSTOM_ID}});
  primary.FinishRun(5);
  secondary.FinishRun(107);
  // The box costs 100 of the 107 coins and leaves 7; the rating below adds 90.
  const std::string won = secondary.Run("OnClaimMisteryBox")["ItemId"];
  secondary.Run("PlayerRatedApp");

  Json args = {
      {"primaryPlayFabId", primary.accountId}, {"secondaryPlayFabId", secondary.accountId}, {"customId", CUSTOM_ID}};
  EXPECT_EQ(primary.Call("MergeAccounts", args).status, 401);
  // Each attempt lacks one proof: first the other account's ticket is missing, then the caller's
  // own ticket stands in for it, then the secondary account is the one that calls.
  args["secondaryTicket"] = primary.ticket;
  EXPECT_EQ(primary.Refusal("MergeAccounts", args), "NotProven");
  args["secondaryTicket"] = secondary.ticket;
  EXPECT_EQ(secondary.Refusal("MergeAccounts", args), "NotProven");
  primary.Run("MergeAccounts", args);

  // The coins of both accounts are added up: 5 from the primary, 7 + 90 from the secondary.
  EXPECT_EQ(primary.Coins(), 5 + 7 + 90);
  EXPECT_THAT(primary.Characters(), testing::ElementsAre("redhead", won));
  // The secondary's rating reward counts as paid for the merged account too, so a merge does not
  // earn it twice.
  EXPECT_EQ(primary.Refusal("PlayerRatedApp"), "AlreadyPaid");
  EXPECT_EQ(Player("second").accountId, primary.accountId);
  EXPECT_EQ(primary.Refusal("MergeAccounts", args), "NotProven");
}

TEST_F(Accounts, HostileInputGetsAClearErrorAndChangesNothing) {
  const Client player = Player();
  const auto push = [](const std::string& args) { return R"({"name": "OnPushGameResults", "args": )" + args + "}"; };
  const struct {
    std::string body;
    int code;
    // Part of the error text, which shows that the intended check refused the body and not some
    // other one with the same code.
    const char* complaint;
  } cases[] = {
      {"{", 1000, "JSON"},
      {"[]", 1000, "JSON"},
      {"{\"name\": \"\xff\"}", 1000, "JSON"},
      {std::string(9000, '['), 1000, "nested"},
      {push('"' + std::string(100'000, 'x') + '"'), 1208, "large"},
      {R"({"name": 5})", 1000, "name"},
      {R"({"name": "GiveMeEverything"})", 1136, "script"},
      {push("7"), 1000, "args"},
      {push(R"({"tweetCoins": 5})"), 1000, "highScore"},
      {push(R"({"tweetCoins": -5, "highScore": 1})"), 1000, "tweetCoins"},
      {push(R"({"tweetCoins": "5", "highScore": 1})"), 1000, "tweetCoins"},
      {push(R"({"tweetCoins": 0.5, "highScore": 1})"), 1000, "tweetCoins"},
      {push(R"({"tweetCoins": 18446744073709551615, "highScore": 1})"), 1000, "tweetCoins"},
      {push(R"({"tweetCoins": 5, "highScore": 1e30})"), 1000, "highScore"},
      {push(R"({"tweetCoins": 5, "highScore": 1e999})"), 1000, "JSON"},
      {push(R"({"tweetCoins": 5, "highScore": NaN})"), 1000, "JSON"},
      {R"({"name": "SetCurrentCharacter", "args": {"handler": "nobody"}})", 1000, "handler"},
  };
  // The numbers fail at different stages: 1e999 is too large for a double and is refused as JSON,
  // while 1e30 can be read and is refused as a high score. 18446744073709551615 is the largest
  // unsigned 64-bit value, one too large by far for a signed one.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.body.substr(0, 100));
    const Reply reply = player.PostText("/client/script", each.body);
    EXPECT_EQ(reply.status / 100, 4);
    EXPECT_EQ(reply.Code(), each.code);
    EXPECT_THAT(reply.text, HasSubstr(each.complaint));
  }
  // One account sent all the cases, so a single one that got through would show in its coins or
  // its number of runs.
  EXPECT_EQ(player.Coins(), 0);
  EXPECT_EQ(player.Post("/client/statistics", {{"names", {"historicRuns"}}}).json["statistics"][0]["value"], 0);
  EXPECT_EQ(player.Post("/client/login/device", {{"titleId", "other"}, {"deviceId", "d"}}).Code(), 1000);
}

TEST_F(Accounts, GetTheWholeRosterAndOtherPlayersHighScores) {
  const Client rival = Player("rival");
  const Client player = Player();
  rival.FinishRun(0, 777);
  player.FinishRun(0, 888);

  const Json data = player.Post("/client/titleData").json["data"];
  // The values are strings even where they hold JSON, which is why they are parsed a second time
  // below.
  for (const Json& value : data) EXPECT_TRUE(value.is_string());
  const Json items = player.Post("/client/catalog", {{"catalogVersion", data["charactersCatalogName"]}}).json["items"];
  // Every character of the title is in the catalog, and only those have missions.
  std::set<std::string> handles;
  for (const Json& item : items) handles.insert(item["itemId"].get<std::string>());
  const Json colors = Json::parse(data["charactersBloodColor"].get<std::string>());
  // Equal sizes, together with every color's handle being in the catalog, make the two sets the
  // same. Missions need only be a subset.
  EXPECT_EQ(handles.size(), colors.size());
  for (const auto& [handle, color] : colors.items()) EXPECT_TRUE(handles.contains(handle)) << handle;
  const Json objectives = Json::parse(data["characterMissionsObjectives"].get<std::string>());
  EXPECT_FALSE(objectives.empty());
  for (const auto& [handle, objective] : objectives.items()) {
    EXPECT_TRUE(handles.contains(handle)) << handle;
    EXPECT_GT(objective.get<int>(), 0) << handle;
  }

  const Json scores = Json::parse(data["randomGlobalHighScores"].get<std::string>());
  EXPECT_GT(scores.size(), 5u);
  // Each entry is an object with a single pair of name and score. The rival comes first, and the
  // one who asks must not find their own 888 in the list.
  EXPECT_EQ(scores[0].at(rival.Post("/client/account").json["name"].get<std::string>()), 777);
  for (const Json& score : scores) EXPECT_NE(score.front(), 888);
}

}  // namespace
}  // namespace server::test
