#include <set>

#include "server/harness.h"

namespace server::test {
namespace {

using testing::HasSubstr;
using testing::Not;

const std::string CHANNEL_ID = "0123456789abcdef0123456789abcdef";
const std::string STREAMER = "Zoë & co";

class Streaming : public ServerTest {
 protected:
  Streaming() { Create(STREAMER, CHANNEL_ID); }

  Reply Create(const std::string& streamer, const std::string& id) {
    return Anonymous().PostForm("/channel/create", {{"streamer", streamer}, {"channelId", id}});
  }
  Reply Game(const std::string& action) {
    return Anonymous().PostForm("/channel/" + action, {{"channelId", CHANNEL_ID}});
  }
  Reply Page(const std::string& action, Json fields = Json::object()) {
    fields["channel"] = STREAMER;
    return Anonymous().Post("/viewer/" + action, fields);
  }
  std::string Join(const std::string& name) { return Page("join", {{"name", name}}).json.at("token"); }
  Reply Send(const std::string& token, const char* type = "ANVIL") {
    return Page("threat", {{"token", token}, {"type", type}});
  }
  Reply Vote(const std::string& token, bool respawn) { return Page("vote", {{"token", token}, {"respawn", respawn}}); }
};

TEST_F(Streaming, AThreatReachesTheGameUnderItsSendersName) {
  const std::string token = Join("<b>{0}</b>");
  EXPECT_TRUE(Game("update").json["viewers"][0]["god"].is_null());
  EXPECT_EQ(Send("forged").status, 401);
  EXPECT_EQ(Send(token, "METEOR").status, 400);
  EXPECT_EQ(Send(token).status, 200);
  EXPECT_EQ(Send(token).status, 429);

  EXPECT_EQ(Game("update").json, Json::parse(R"({
    "streamer": {"displayName": "Zoë & co", "god": null},
    "threats": [{"id": 1, "type": "ANVIL", "fromDisplayName": "<b>{0}</b>"}],
    "viewers": [{"displayName": "<b>{0}</b>", "god": {"threatType": "ANVIL"}}]})"));
  Anonymous().PostForm("/channel/removeThreat", {{"threatId", "1"}, {"channelId", CHANNEL_ID}});
  now += 20 * SECOND;
  EXPECT_EQ(Send(token, "KNIGHT").json["threatCount"], 1);

  for (int poll = 0; poll < 3; ++poll) {
    now += 25 * SECOND;
    Game("update");
  }
  EXPECT_TRUE(Game("update").json["viewers"].at(0)["god"].is_null()) << "a god who left is listed without the title";

  Start();
  Create(STREAMER, CHANNEL_ID);
  Send(Join("Ada"));
  EXPECT_GT(Game("update").json["threats"][0]["id"], 2);
}

TEST_F(Streaming, OnlyAMajorityRevives) {
  const std::string tokens[] = {Join("Ada"), Join("Bo"), Join("Cy")};
  const std::pair<std::vector<bool>, bool> cases[] = {
      {{true}, true}, {{}, false}, {{true, false}, false}, {{true, false, true}, true}, {{false}, false}};
  for (const auto& [votes, revives] : cases) {
    Game("startRun");
    EXPECT_EQ(Page("state").json["running"], true);
    EXPECT_EQ(Vote(tokens[2], true).status, 409);
    Game("endRun");
    Game("startRespawnVote");
    for (std::size_t viewer = 0; viewer < votes.size(); ++viewer) Vote(tokens[viewer], votes[viewer]);
    EXPECT_EQ(Game("stopRespawnVote").json, (Json{{"respawn", revives}}));
    EXPECT_EQ(Page("state").json["vote"]["respawn"], revives);
  }
}

TEST_F(Streaming, AGameThatComesBackLeavesNoVoteOpen) {
  Game("startRespawnVote");
  Create(STREAMER, CHANNEL_ID);
  EXPECT_EQ(Vote(Join("Ada"), true).status, 409);
}

TEST_F(Streaming, TwoHundredViewersAtOnceAreEachCountedOnce) {
  constexpr int VIEWERS = 200;
  Game("startRespawnVote");
  InParallel(VIEWERS, [&](int index) {
    const std::string token = Join("viewer " + std::to_string(index));
    EXPECT_EQ(Send(token).status, 200);
    EXPECT_EQ(Vote(token, index <= VIEWERS / 2).status, 200);
    EXPECT_EQ(Send(token).status, 429);
    EXPECT_EQ(Vote(token, false).status, 409);
  });

  const Json threats = Game("update").json["threats"];
  std::set<Json> ids, senders;
  for (const Json& threat : threats) {
    ids.insert(threat["id"]);
    senders.insert(threat["fromDisplayName"]);
  }
  for (const std::size_t count : {threats.size(), ids.size(), senders.size()}) EXPECT_EQ(count, VIEWERS);
  EXPECT_EQ(Game("stopRespawnVote").json["respawn"], true);
  EXPECT_EQ(Page("state").json["vote"], (Json{{"open", false}, {"yes", 101}, {"no", 99}, {"respawn", true}}));
}

TEST_F(Streaming, AChannelKeepsItsNameAndItsSecretUntilItExpires) {
  EXPECT_EQ(Create(STREAMER, "impostor").Code(), 1184);
  EXPECT_EQ(Create(STREAMER, CHANNEL_ID).status, 200);
  for (const Reply& shown :
       {Anonymous().Get("/channel/streaming"), Anonymous().Get("/viewer/channels"), Page("state")}) {
    EXPECT_THAT(shown.text, testing::AllOf(HasSubstr(STREAMER), Not(HasSubstr(CHANNEL_ID))));
  }

  now += MINUTE;
  EXPECT_TRUE(Anonymous().Get("/channel/streaming").json["channels"].empty());
  EXPECT_EQ(Page("state").json["live"], false);
  Game("update");  // a game that was paused
  EXPECT_EQ(Page("state").json["live"], true);

  now += 9 * MINUTE;
  EXPECT_EQ(Create(STREAMER, "impostor").Code(), 1184) << "the name waits for its streamer";
  now += MINUTE;
  EXPECT_EQ(Page("state").status, 404);
  EXPECT_EQ(Create(STREAMER, "successor").status, 200);
  EXPECT_EQ(Game("update").status, 404);
}

TEST_F(Streaming, ViewersWaitBetweenRunsWithTheirTokensCoolDownsAndThreats) {
  const std::string ada = Join("Ada");
  Send(ada, "KNIGHT");
  Game("startRun");
  // The game stops polling when its run ends, and the streamer takes a few minutes to go live again.
  for (int minute = 0; minute < 9; ++minute) {
    now += MINUTE;
    const Json view = Page("state", {{"token", ada}}).json;
    EXPECT_EQ(view["live"], false);
    EXPECT_EQ(view["running"], false);
    EXPECT_EQ(view["viewer"]["name"], "Ada");
    EXPECT_EQ(view["threatCount"], 1);
  }
  const std::string bo = Join("Bo");
  Send(bo);

  EXPECT_EQ(Create(STREAMER, CHANNEL_ID).status, 200);
  const Json record = Game("update").json;
  EXPECT_EQ(record["threats"].size(), 2);
  EXPECT_EQ(record["threats"][0]["fromDisplayName"], "Ada");
  EXPECT_EQ(record["viewers"].size(), 2);
  EXPECT_EQ(record["viewers"][1]["god"]["threatType"], "ANVIL");
  EXPECT_EQ(Page("state", {{"token", ada}}).json["live"], true);
  EXPECT_EQ(Send(ada).status, 200);
  EXPECT_EQ(Send(bo).status, 429) << "a cool-down outlasts the pause";
}

TEST_F(Streaming, ChannelsViewersAndQueuesAreBounded) {
  int channels = 1, viewers = 0, threats = 0;
  for (int index = 0; index < 510; ++index) {
    const std::string name = "n" + std::to_string(index);
    channels += Create(name, name).status == 200;
    const Reply joined = Page("join", {{"name", name}});
    if (joined.status != 200) continue;
    ++viewers;
    threats += Send(joined.json["token"]).status == 200;
  }
  EXPECT_EQ(std::tuple(channels, viewers, threats), std::tuple(100, 500, 256));
  now += MINUTE;
  EXPECT_EQ(Create("late", "late").status, 200);
}

TEST_F(Streaming, NamesAreShortVisibleUtf8) {
  std::string longest;
  for (int count = 0; count < 24; ++count) longest += "é";
  EXPECT_EQ(Create(longest, "id").status, 200);
  EXPECT_EQ(Create("\U0001F414", "id").status, 200);
  const std::string bad[] = {"",     " Ada",     longest + "e",  "a\nb",       std::string("a\0b", 3),
                             "\xff", "\xc0\xaf", "\xed\xa0\x80", "ab\xe2\x82", "a\u200bb"};
  for (const std::string& name : bad) EXPECT_EQ(Create(name, "id").Code(), 1000) << name;

  Join("Ada");
  EXPECT_EQ(Page("join", {{"name", "Ada"}}).Code(), 1184);
  EXPECT_EQ(Page("join", {{"name", "a\tb"}}).Code(), 1000);
}

TEST_F(Streaming, PagesAreServedAndNothingElseIs) {
  EXPECT_THAT(Anonymous().Get("/watch").text, HasSubstr("channels.js"));
  EXPECT_THAT(Anonymous().Get("/watch/%3Cscript%3Ea%2Fb").text,
              testing::AllOf(HasSubstr("channel.js"), Not(HasSubstr("<script>a"))));
  EXPECT_EQ(Anonymous().Get("/static/channel.js").status, 200);
  EXPECT_EQ(Anonymous().Get("/static/../title/rewards.json").status, 404);
}

}  // namespace
}  // namespace server::test
