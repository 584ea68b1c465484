/*
 * Tests a streamer's channel from both its sides: the game, which posts forms under /channel with
 * the channel's secret id, and viewers, who post JSON under /viewer with the channel's name and
 * the token they got on joining. The fixture opens one channel before each test. Time passes only
 * where a test adds to `now`; a channel whose game stays silent stops being live and later
 * expires. Requests without an address of their own count as one network, whose share is limited,
 * so tests of crowds use Neighbour.
 */
#include <fstream>
#include <set>

#include "server/common/address.h"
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

  Reply Create(const std::string& streamer, const std::string& id, const std::string& from = "") {
    return Anonymous(from).PostForm("/channel/create", {{"streamer", streamer}, {"channelId", id}});
  }
  Reply Game(const std::string& action) {
    return Anonymous().PostForm("/channel/" + action, {{"channelId", CHANNEL_ID}});
  }
  Reply Page(const std::string& action, Json fields = Json::object(), const std::string& from = "") {
    fields["channel"] = STREAMER;
    return Anonymous(from).Post("/viewer/" + action, fields);
  }
  std::string Join(const std::string& name, const std::string& from = "") {
    // Throws if the viewer is refused, so tests of refusals call Page with "join" themselves.
    return Page("join", {{"name", name}}, from).json.at("token");
  }
  Reply Send(const std::string& token, const char* type = "ANVIL", const std::string& from = "") {
    return Page("threat", {{"token", token}, {"type", type}}, from);
  }
  Reply Vote(const std::string& token, bool respawn, const std::string& from = "") {
    return Page("vote", {{"token", token}, {"respawn", respawn}}, from);
  }
  Json State() { return Page("state").json; }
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
  // With threat 1 removed and 20 seconds of cool-down over, the next threat is the only one
  // waiting.
  Anonymous().PostForm("/channel/removeThreat", {{"threatId", "1"}, {"channelId", CHANNEL_ID}});
  now += 20 * SECOND;
  EXPECT_EQ(Send(token, "KNIGHT").json["threatCount"], 1);

  // The game's polls keep the channel live for 75 seconds while the viewer stays silent, and so
  // counts as gone.
  for (int poll = 0; poll < 3; ++poll) {
    now += 25 * SECOND;
    Game("update");
  }
  EXPECT_TRUE(Game("update").json["viewers"].at(0)["god"].is_null()) << "a god who left is listed without the title";

  Start();
  Create(STREAMER, CHANNEL_ID);
  Send(Join("Ada"));
  // Ids 1 and 2 were given before the restart; the numbering must go on after them rather than
  // begin again.
  EXPECT_GT(Game("update").json["threats"].back()["id"], 2);
}

TEST_F(Streaming, AWaitingChannelOutlastsAStopOfTheServer) {
  const std::string ada = Join("Ada");
  Send(ada);
  now += 5 * MINUTE;
  Start();
  // Reads every file beside the running server, the database and whatever SQLite keeps next to it:
  // the token must not be found there as plain text.
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::ifstream stream(file.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    EXPECT_THAT(bytes, Not(HasSubstr(ada))) << file.path();
  }

  // The viewer's page polls on while the game is away; then the game signs in again.
  EXPECT_EQ(Page("state", {{"token", ada}}).json["viewer"]["name"], "Ada");
  EXPECT_EQ(Create(STREAMER, CHANNEL_ID).status, 200);
  // The threat from before the stop still waits under its old id, since the same channel id takes
  // the channel up again.
  EXPECT_EQ(Game("update").json["threats"], Json::parse(R"([{"id": 1, "type": "ANVIL", "fromDisplayName": "Ada"}])"));
  EXPECT_EQ(Send(ada, "KNIGHT").status, 200);
  EXPECT_EQ(Send(ada, "KNIGHT").status, 429) << "the cool-down goes on";

  // Eleven minutes of silence outlast a channel's life, so the new server does not bring it back.
  now += 11 * MINUTE;
  Start();
  EXPECT_EQ(Page("state", {{"token", ada}}).status, 404);
}

TEST_F(Streaming, OnlyAMajorityRevives) {
  const std::string tokens[] = {Join("Ada"), Join("Bo"), Join("Cy")};
  // Votes in the order of the viewers, and the outcome. What counts is more yes than no among the
  // votes cast: one yes from three viewers is enough, while a tie or no vote at all is not.
  const std::pair<std::vector<bool>, bool> cases[] = {
      {{true}, true}, {{}, false}, {{true, false}, false}, {{true, false, true}, true}, {{false}, false}};
  for (const auto& [votes, revives] : cases) {
    // The same channel and viewers serve all the cases, so each new vote must begin without the
    // earlier ones.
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
  // The same streamer and id take the channel up again; the vote begun before must be closed by
  // this, and 409 says that none is open.
  Create(STREAMER, CHANNEL_ID);
  EXPECT_EQ(Vote(Join("Ada"), true).status, 409);
}

TEST_F(Streaming, TwoHundredViewersAtOnceAreEachCountedOnce) {
  constexpr int VIEWERS = 200;
  Game("startRespawnVote");
  InParallel(VIEWERS, [&](int index) {
    // A network of its own for each viewer, since one network may bring only a few.
    const std::string from = Neighbour(index);
    const std::string token = Join("viewer " + std::to_string(index), from);
    EXPECT_EQ(Send(token, "ANVIL", from).status, 200);
    // Indexes 0 to 100 say yes, which makes 101 against 99, so a lost or doubled vote shows in the
    // totals.
    EXPECT_EQ(Vote(token, index <= VIEWERS / 2, from).status, 200);
    EXPECT_EQ(Send(token, "ANVIL", from).status, 429);
    EXPECT_EQ(Vote(token, false, from).status, 409);
  });

  const Json threats = Game("update").json["threats"];
  std::set<Json> ids, senders;
  for (const Json& threat : threats) {
    ids.insert(threat["id"]);
    senders.insert(threat["fromDisplayName"]);
  }
  // 200 threats with 200 ids and 200 senders: none lost, no id given twice, no viewer let through
  // twice.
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

  // The game's last word was the update above. After 9 minutes the name is still held; after 10
  // the channel is gone and another id may take the name.
  now += 9 * MINUTE;
  EXPECT_EQ(Create(STREAMER, "impostor").Code(), 1184) << "the name waits for its streamer";
  now += MINUTE;
  EXPECT_EQ(Page("state").status, 404);
  EXPECT_EQ(Create(STREAMER, "successor").status, 200);
  EXPECT_EQ(Game("update").status, 404);
}

TEST_F(Streaming, ViewersSendTheThreatsOfTheTableWhichTheGameReadsWhole) {
  // The first entry has no `viewers`, so it is not offered to them, but the game's title data
  // still holds both.
  patch["threats"] = Json::parse(R"({"threats": [
      {"name": "halfgravity", "chunks": "gt0", "behaviour": "half-gravity"},
      {"name": "spikes", "chunks": "spikes", "behaviour": "one-chunk",
       "viewers": {"word": "SPIKE", "rank": 1, "label": {"en": "Spikes", "fr": "Pointes"}}}]})");
  Start();
  Create(STREAMER, CHANNEL_ID);
  EXPECT_EQ(Anonymous().Get("/viewer/threats").json, Json::parse(R"({"threats": [
      {"type": "SPIKE", "icon": "spikes", "label": {"en": "Spikes", "fr": "Pointes"}}]})"));
  const std::string token = Join("Ada");
  EXPECT_EQ(Send(token, "ANVIL").status, 400);
  EXPECT_EQ(Send(token, "SPIKE").status, 200);
  EXPECT_EQ(Json::parse(Player().Post("/client/titleData").json["data"]["threats"].get<std::string>()),
            patch["threats"]["threats"]);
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
    // False although startRun was the last thing the game sent: a channel that is not live shows
    // no run.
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
  // Ada last sent nine minutes ago. Bo sent at this very moment of the virtual clock, so none of
  // that cool-down has passed.
  EXPECT_EQ(Send(ada).status, 200);
  EXPECT_EQ(Send(bo).status, 429) << "a cool-down outlasts the pause";
}

TEST_F(Streaming, ChannelsViewersAndQueuesAreBounded) {
  int channels = 1, viewers = 0, threats = 0;
  for (int index = 0; index < 510; ++index) {
    const std::string name = "n" + std::to_string(index), from = Neighbour(index);
    channels += Create(name, name, from).status == 200;
    const Reply joined = Page("join", {{"name", name}}, from);
    if (joined.status != 200) continue;
    ++viewers;
    threats += Send(joined.json["token"], "ANVIL", from).status == 200;
  }
  // Each bound is met by more attempts than it allows: 510 for 100 channels and for 500 viewers,
  // then 500 for 256 waiting threats. The fixture's own channel is one of the 100.
  EXPECT_EQ(std::tuple(channels, viewers, threats), std::tuple(100, 500, 256));
  now += MINUTE;
  // After a silent minute the old channels are no longer live and leave room for a new one.
  EXPECT_EQ(Create("late", "late").status, 200);
}

TEST_F(Streaming, OneNetworkGetsOnlyASmallShareOfAChannel) {
  // A household of four behind one address, and a crowd of names behind another.
  const std::string household = Neighbour(1);
  std::vector<std::string> family;
  for (const char* name : {"Mum", "Dad", "Ann", "Bo"}) family.push_back(Join(name, household));
  std::vector<std::string> crowd;
  for (int index = 0; index < 520; ++index) {
    const Reply joined = Page("join", {{"name", "bot " + std::to_string(index)}});
    if (joined.status == 200) {
      crowd.push_back(joined.json["token"]);
    } else {
      EXPECT_EQ(joined.Code(), 2005);
      EXPECT_THAT(joined.text, HasSubstr("on your network already"));
    }
  }
  // A network may have 8 viewers in a channel, so the four of the household still fit beside them.
  EXPECT_EQ(crowd.size(), 8u);
  EXPECT_EQ(State()["viewerCount"], 12);

  int sent = 0;
  for (int round = 0; round < 4; ++round, now += 20 * SECOND) {
    for (const std::string& token : crowd) {
      const Reply reply = Send(token);
      sent += reply.status == 200;
      EXPECT_THAT(reply.text, testing::AnyOf(HasSubstr("token"), HasSubstr("from your network are waiting already")));
    }
    Game("update");
  }
  // The rounds are a cool-down apart, and nothing is removed between them. The first two bring 8
  // threats each; then 16 from this network are waiting and the last two bring none.
  EXPECT_EQ(sent, 16);
  for (const std::string& token : family) EXPECT_EQ(Send(token, "KNIGHT", household).status, 200);
  EXPECT_EQ(State()["threatCount"], 20);

  // Viewers who leave make room for others from their network, but the vote still counts that network's share.
  Game("startRespawnVote");
  for (const std::string& token : crowd) EXPECT_EQ(Vote(token, false).status, 200);
  // The update keeps the channel live across both jumps of the clock. After 70 seconds of silence
  // the crowd is gone, while the family voted only 20 seconds before.
  now += 50 * SECOND;
  Game("update");
  for (const std::string& token : family) EXPECT_EQ(Vote(token, true, household).status, 200);
  now += 20 * SECOND;
  for (int index = 0; index < 8; ++index) {
    // The crowd's 8 votes still stand, so its successors may join but not vote.
    const Reply refused = Vote(Join("late bot " + std::to_string(index)), false);
    EXPECT_EQ(refused.Code(), 2005);
    EXPECT_THAT(refused.text, HasSubstr("votes from your network are in already"));
  }
  EXPECT_EQ(State()["vote"], (Json{{"open", true}, {"yes", 4}, {"no", 8}, {"respawn", false}}));
  EXPECT_EQ(Vote(Join("Gran", household), true, household).status, 200);

  // The fixture's channel is this network's first.
  EXPECT_EQ(Create("second", "second").status, 200);
  EXPECT_EQ(Create("third", "third").status, 200);
  const Reply fourth = Create("fourth", "fourth");
  EXPECT_EQ(fourth.Code(), 2005);
  EXPECT_THAT(fourth.text, HasSubstr("channels from your network are open already"));
  EXPECT_EQ(Create("fourth", "fourth", household).status, 200);
  EXPECT_EQ(Create("third", "third").status, 200) << "a live channel is created again";
  // The channels fall silent but have not expired, and so still fill the network's three places;
  // ten minutes more free them.
  now += 2 * MINUTE;
  EXPECT_EQ(Create("fifth", "fifth").Code(), 2005) << "a channel that waits for its streamer holds its name";
  now += 10 * MINUTE;
  EXPECT_EQ(Create("fifth", "fifth").status, 200);
}

TEST_F(Streaming, NamesAreShortVisibleUtf8) {
  std::string longest;
  // 24 letters are the most that this name may have; one more is refused below.
  for (int count = 0; count < 24; ++count) longest += "é";
  const std::string good[] = {longest,
                              "\U0001F414",
                              "Ленин",
                              "\u2764\uFE0F",                                // a heart drawn as an emoji
                              "1\uFE0F\u20E3",                               // a keycap
                              "\U0001F468\u200D\U0001F469\u200D\U0001F467",  // a family
                              "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",  // a flag
                              "\u1100\u1161"};  // a Hangul syllable, decomposed
  for (std::size_t index = 0; index < std::size(good); ++index) {
    // One address could open only 3 channels, so each name gets its own.
    EXPECT_EQ(Create(good[index], "id " + good[index], Neighbour(index)).status, 200) << good[index];
  }

  // The length of 3 keeps the null byte in its name, where a plain literal would end early and
  // leave a good name. A joiner or a tag is refused here on its own or after a letter, but
  // accepted above inside an emoji sequence.
  const std::string bad[] = {
      "", " Ada", longest + "e", "a\nb", std::string("a\0b", 3), "\xff", "\xc0\xaf", "\xed\xa0\x80", "ab\xe2\x82",
      // Nothing to see, or something hidden beside what is seen.
      "a\u200bb", "\u200F\u200E", "\u202E", "\u3164", "\u115F\u1160", "\uFFA0", "Ada\u3164", "\u0301", "\u0301Ada",
      "\U000E0041\U000E0064\U000E0061", "Ada\U000E0061", "\u2800", "\u3000", "Ada\u2003", "\uFE0F", "\u200D",
      "a\u200Db", "\U0001F3F4\U000E0067", "\u034F", "\u2061", "\uFEFF", "\u00AD"};
  for (const std::string& name : bad) EXPECT_EQ(Create(name, "id", Neighbour(100)).Code(), 1000) << name;
  // The fixture's channel and the good ones: none of the refused names left a channel behind.
  EXPECT_EQ(Anonymous().Get("/viewer/channels").json["channels"].size(), 1 + std::size(good));

  Join("Ada");
  EXPECT_EQ(Page("join", {{"name", "Ada"}}).Code(), 1184);
  EXPECT_EQ(Page("join", {{"name", "a\tb"}}).Code(), 1000);
  EXPECT_EQ(Page("join", {{"name", "\u3164"}}).Code(), 1000);
}

TEST_F(Streaming, ANameIsOneNameHoweverItIsComposed) {
  const std::string composed = "Jos\u00e9", decomposed = "Jose\u0301";
  // The channel is created with the accent as a separate mark, yet the composed spelling is the
  // one kept and shown.
  EXPECT_EQ(Create(decomposed, "first").status, 200);
  EXPECT_EQ(Create(composed, "second").Code(), 1184);

  const Reply joined = Anonymous().Post("/viewer/join", {{"channel", composed}, {"name", decomposed}});
  EXPECT_EQ(joined.json["streamer"], composed);
  EXPECT_EQ(joined.json["viewer"]["name"], composed);
  EXPECT_EQ(Anonymous().Post("/viewer/join", {{"channel", decomposed}, {"name", composed}}).Code(), 1184);
  for (const Reply& shown : {Anonymous().Get("/channel/streaming"), Anonymous().Get("/viewer/channels")}) {
    EXPECT_THAT(shown.text, testing::AllOf(HasSubstr(composed), Not(HasSubstr(decomposed))));
  }
}

TEST(AddressGroup, AnIpv6NetworkIsItsFirst64Bits) {
  // An IPv4 address stands for itself, also when written as IPv6. Of the IPv6 ones, `bb` and `bc`
  // differ within the first four groups, so they are two networks; what follows those groups does
  // not matter.
  const std::pair<const char*, const char*> cases[] = {
      {"203.0.113.9", "203.0.113.9"},
      {"::ffff:203.0.113.9", "203.0.113.9"},
      {"2001:db8:aa:bb:1:2:3:4", "2001:0db8:00aa:00bb::/64"},
      {"2001:db8:aa:bb:ffff::1", "2001:0db8:00aa:00bb::/64"},
      {"2001:db8:aa:bc::1", "2001:0db8:00aa:00bc::/64"},
      {"", ""},
  };
  for (const auto& [peer, group] : cases) EXPECT_EQ(AddressGroup(peer), group) << peer;
}

TEST_F(Streaming, PagesAreServedAndNothingElseIs) {
  EXPECT_THAT(Anonymous().Get("/watch").text, HasSubstr("channels.js"));
  // Connect sends the path as it is, so %2F stays a part of the name rather than splitting the
  // path, and the page must not show the decoded name as markup.
  EXPECT_THAT(Anonymous().Get("/watch/%3Cscript%3Ea%2Fb").text,
              testing::AllOf(HasSubstr("channel.js"), Not(HasSubstr("<script>a"))));
  EXPECT_EQ(Anonymous().Get("/static/channel.js").status, 200);
  EXPECT_EQ(Anonymous().Get("/static/../title/rewards.json").status, 404);
}

}  // namespace
}  // namespace server::test
