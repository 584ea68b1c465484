/*
 * Sends game requests through a FaultyServer attached to a real server, and checks the faults it
 * makes and the ledger it keeps. The fixture attaches the two and logs in, and the ticket from
 * that answer goes with each later request. Each test then states to Audit how many runs and
 * videos it vouches for, and expects either no complaint or an exact list of them.
 */
#include "playtest/faulty_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/core/json.h"

namespace TarvelonRunner::test {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr float PATIENCE = 0.2f;  // real seconds

class FaultyServerTest : public ::testing::Test {
 protected:
  FaultyServerTest() {
    faulty.Attach(server);
    const Json login = Json::Object({{"titleId", "tarvelon"},
                                     {"deviceId", "a device of the test's"},
                                     {"deviceModel", "test"},
                                     {"os", "test"},
                                     {"createAccount", true}});
    // The login goes out before there is a ticket. Its answer has to come back whole, since the
    // constructor parses it at once.
    ticket = Json::Parse(Send("/client/login/device", login).body).At("ticket").AsString();
  }
  // The body runs before the members are destroyed, so both servers are still alive when they are
  // parted.
  ~FaultyServerTest() override { faulty.Detach(); }

  server::Response Send(const std::string& path, const Json& body) {
    return *faulty.Spoil({.path = path, .ticket = ticket, .body = body.Dump()}).answer;
  }
  server::Response RunScript(const std::string& name, Json args = Json::Object()) {
    return Send("/client/script", Json::Object({{"name", name}, {"args", std::move(args)}}));
  }

  // Both clocks stand still at the same value, so no time passes between requests. The server is
  // declared first and therefore outlives the FaultyServer attached to it.
  server::Server server{{.clock = [] { return std::int64_t{1'894'698'000'000}; }, .seed = 1}};
  playtest::FaultyServer faulty{1, [] { return std::int64_t{1'894'698'000'000}; }};
  std::string ticket;
};

TEST_F(FaultyServerTest, FindsARunPaidTwiceAndAVideoPaidUnwatched) {
  const Json run = Json::Object({{"tweetCoins", 10}, {"highScore", 40}});
  RunScript("OnPushGameResults", run);
  RunScript("OnPushGameResults", run);
  RunScript("OnVideoAdWatched");
  RunScript("OnVideoAdRewardRequest");

  EXPECT_THAT(faulty.Audit({.runs = 2, .videos = 1}), IsEmpty());
  // The ledger holds two runs and one video, so claiming one fewer of each brings one complaint
  // apiece, in this order. The audit before this one changed nothing in the counts.
  EXPECT_THAT(faulty.Audit({.runs = 1, .videos = 0}),
              ElementsAre(HasSubstr("runs were reported 2 times, for 1"),
                          HasSubstr("videos watched to the end were paid 1 times, for 0")));
}

TEST_F(FaultyServerTest, SpoilsEveryRequestAtTheFullRateAndCountsOnlyWhatWasCarriedOut) {
  constexpr int REQUESTS = 40;
  faulty.SetRate(1, PATIENCE);
  // Some answers are held until the faults end, so the requests go from threads of their own.
  std::vector<std::future<server::Response>> answers;
  for (int i = 0; i < REQUESTS; ++i) {
    // The launch policy matters: a deferred call would first run inside get(), after the rate is
    // back to 0, and would meet no fault.
    answers.push_back(std::async(std::launch::async, [this] {
      return RunScript("OnPushGameResults", Json::Object({{"tweetCoins", 1}, {"highScore", 1}}));
    }));
  }
  std::this_thread::sleep_for(std::chrono::duration<float>(PATIENCE * 3));
  // Must come before the answers are collected, or get() could block on a request that is still
  // being held.
  faulty.SetRate(0, PATIENCE);
  int spoiled = 0;
  for (auto& answer : answers) {
    const server::Response response = answer.get();
    try {
      // A status other than 200 counts without parsing the body. A body that does not parse throws
      // and is counted in the handler instead.
      spoiled += response.status != 200 || !Json::Parse(response.body)["result"].IsObject();
    } catch (const engine::ContentError&) {
      ++spoiled;
    }
  }
  // Stalls that end in the true answer are the only faults that answer well.
  const std::map<std::string, int> kinds = faulty.Spoiled();
  EXPECT_GE(kinds.size(), 6);
  EXPECT_GE(spoiled, REQUESTS / 4);

  // The refused ones never reached the accounts, and the ledger knows it.
  const int refused = kinds.contains("refused") ? kinds.at("refused") : 0;
  EXPECT_THAT(faulty.Audit({.runs = REQUESTS - refused}), IsEmpty());
  // Pins the count from the other side. With 5 refused, for example, 35 runs must pass and 34 must
  // raise a complaint.
  EXPECT_THAT(faulty.Audit({.runs = REQUESTS - refused - 1}), ElementsAre(HasSubstr("runs were reported")));
}

}  // namespace
}  // namespace TarvelonRunner::test
