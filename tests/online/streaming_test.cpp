/*
 * Plays a streamer and the viewers against the running server, through sign-in, polls, threats,
 * the respawn vote and the list of live channels. GoLive signs in through the game's own sheet and
 * then creates the channel whose polls bring gods and threats. Viewers act by script steps or by a
 * canned poll answer.
 */
#include "online/online_test.h"
#include "online/streaming/trap_backend.h"
#include "online/streaming/twitch.h"
#include "platform/device.h"
#include "world/threats/threats.h"

namespace TarvelonRunner::test {
namespace {

using testing::ElementsAre;

class StreamingTest : public OnlineTest {
 protected:
  void SetUp() override { Boot(); }

  static TrapBackend& Client() { return *TheBackend().GetThreatBackend(); }
  void CreateChannel() {
    bool created = false;
    Client().CreateChannel(Twitch::GetDisplayName(), Twitch::GetChannelId(), [&](bool value) { created = value; });
    Settle();
    EXPECT_TRUE(created);
  }
  void GoLive() {
    // The name has outer spaces, an ampersand and a letter beyond ASCII; the last test expects it
    // back trimmed and escaped.
    Play("open streaming\nwait 0.5\ntype \" Zoë & co \"\ntap signIn_submitButton\nwait 1");
    CreateChannel();
  }
  std::vector<bool> Verdicts() {
    // A list rather than one flag, so that a callback that never comes, or comes twice, fails the
    // match.
    std::vector<bool> verdicts;
    Client().StopRespawnVote([&](bool respawn) { verdicts.push_back(respawn); });
    Settle();
    return verdicts;
  }
  static Texts GodNames() {
    Texts names;
    for (const auto& god : Client().Gods()) names.push_back(god.displayName);
    return names;
  }
};

TEST_F(StreamingTest, EndsEverySignInWithExactlyOneCallback) {
  const auto outcomes = [&](const char* steps) {
    Texts called;
    TheBackend().ConnectToTwitch([&] { called.push_back("success"); }, [&] { called.push_back("failed"); });
    Play(std::string("wait 0.5\n") + steps + "\nwait 1\nexpect active:signIn_nameField == false");
    if (called != Texts{"success"}) Play("tap dialog_firstButton\nwait 1");
    Play("expect dialog == false\nexpect quitting == false");
    return called;
  };
  EXPECT_THAT(outcomes("type \"  \"\nexpect tappable:sheet_closeButton == true\nback"), ElementsAre("failed"));
  EXPECT_THAT(outcomes("type Ann\ntap signIn_submitButton"), ElementsAre("success"));
  EXPECT_THAT(outcomes("tap sheet_closeButton"), ElementsAre("failed"));
  Refuse("/client/link/generic", 1184);
  EXPECT_THAT(outcomes("tap signIn_submitButton"), ElementsAre("failed"));
  Play("fail streaming on");
  EXPECT_THAT(outcomes(""), ElementsAre("failed"));
}

TEST_F(StreamingTest, PlaysViewersThreatsInOrderAndCountsTheirVote) {
  GoLive();
  Client().StartRun();
  // The wait spans two polls, two seconds apart. The second name looks like a format placeholder
  // and markup, and must come through unchanged.
  Play("viewer Ann ANVIL\nviewer {0}<b> TRAP\nwait 4.5");
  EXPECT_THAT(GodNames(), testing::UnorderedElementsAre("Ann", "{0}<b>"));
  EXPECT_EQ(TheBackend().PullThreat(), &Threats::ANVIL_THREAT);
  EXPECT_EQ(Threats::ANVIL_THREAT.FromUsername(), "Ann");
  EXPECT_EQ(TheBackend().PullThreat(), &Threats::BEAR_TRAP_THREAT);
  EXPECT_EQ(TheBackend().PullThreat(), nullptr);
  Settle();
  EXPECT_EQ(Requests("/channel/removeThreat").size(), 2u);

  Client().StartRespawnVote();
  Play("wait 0.1\nviewer Ann yes");
  EXPECT_THAT(Verdicts(), ElementsAre(true));
  Client().StartRespawnVote();
  // Ann's yes is cast, but a stopped server cannot tell it, and the vote still ends in one
  // verdict, false.
  Play("wait 0.1\nviewer Ann yes\nserver stop");
  EXPECT_THAT(Verdicts(), ElementsAre(false));
}

TEST_F(StreamingTest, MergesPollsWithoutRepeatsAndOutlastsBadOnes) {
  GoLive();
  int changes = 0;
  Client().GodListChanged.Add(&listener, [&](const auto&) { ++changes; });
  // Sets the answer and waits out one interval of two seconds. The threats keep their ids from
  // poll to poll.
  const auto poll = [&](const std::string& viewers) {
    Answer("/channel/update", R"({"streamer": {"displayName": "S"}, "viewers": [)" + viewers + R"(], "threats": [
        {"id": 1, "type": "anvil", "fromDisplayName": "A"}, {"id": 2, "type": "MINE_CHICKEN", "fromDisplayName": "B"}]})");
    driver.Wait(2.1);
  };
  // A list where an object belongs: if it ended the polling, the answers below would not be taken
  // in.
  Answer("/channel/update", "[]");
  driver.Wait(2.1);

  poll(R"({"displayName": "A", "god": {}}, {"displayName": "A", "god": {}}, {"displayName": "B", "god": {}})");
  EXPECT_EQ(Client().PullThreat(), nullptr);
  EXPECT_EQ(Client().PullThreat(), &Threats::CHICKEN_STORM_THREAT);
  poll(R"({"displayName": "a"})");
  EXPECT_EQ(changes, 1);
  poll(R"({"displayName": "A", "god": null}, {"displayName": "C", "god": {}})");
  EXPECT_EQ(changes, 2);
  EXPECT_THAT(GodNames(), ElementsAre("B", "C"));
  Client().PullThreat();
  Settle();
  // Three pulls but two removals: the later polls listed ids 1 and 2 again, and neither was queued
  // a second time.
  EXPECT_EQ(Requests("/channel/removeThreat").size(), 2u);
}

TEST_F(StreamingTest, PollsInOneLoopAndNotAtAllOnceStopped) {
  GoLive();
  CreateChannel();
  const size_t before = Requests("/channel/update").size();
  driver.Wait(9);
  // Nine seconds hold four polls two seconds apart; a second loop, started by the repeated
  // CreateChannel, would about double them.
  EXPECT_EQ(Requests("/channel/update").size(), before + 4);
  Client().StopChannel();
  driver.Wait(5);
  EXPECT_EQ(Requests("/channel/update").size(), before + 4);
}

TEST_F(StreamingTest, ListsLiveChannelsAndOpensOneByItsEscapedName) {
  GoLive();
  std::string opened;
  engine::Use<platform::Device>().openUrl = [&](const std::string& url) { return !(opened = url).empty(); };
  Client().FindChallengers([](const TrapBackend::ChannelsData* live) {
    if (live) Twitch::ViewStream(live->channels.at(0).streamer.displayName);
  });
  Settle();
  // The letter ë becomes its two UTF-8 bytes, C3 AB, the inner spaces %20 and the ampersand %26.
  EXPECT_EQ(opened, driver.ServerUrl() + "/watch/Zo%C3%AB%20%26%20co");
}

}  // namespace
}  // namespace TarvelonRunner::test
