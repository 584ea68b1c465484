/*
 * Sends the tests' requests and runs the server under test inside the test process. Every request
 * opens a connection of its own through Connect and comes back through ToReply. The fixture makes
 * a temporary folder, fixed options and a patch, then starts the server; a test may change
 * `options` or `patch` and call Start again, which keeps the database.
 */
#include "server/harness.h"

#include <httplib.h>

#include <latch>
#include <thread>

namespace server::test {
namespace {

// Parsing does not throw: a body that is not JSON gives a discarded value, and its text can still
// be checked. Without an answer the status stays 0.
Reply ToReply(const httplib::Result& result) {
  if (!result) return {};
  return {result->status, result->body, Json::parse(result->body, nullptr, false)};
}

httplib::Client Connect(const Client& client) {
  httplib::Client connection(client.url);
  connection.set_read_timeout(std::chrono::seconds(60));
  // Paths go out as written, so escapes such as %3C in a test reach the server unchanged.
  connection.set_url_encode(false);
  if (!client.ticket.empty()) connection.set_bearer_token_auth(client.ticket);
  if (!client.from.empty()) connection.set_interface(client.from);
  return connection;
}

}  // namespace

// 300 gives 127.1.1.44. An index of 65536 or more would give no valid address.
std::string Neighbour(int index) {
  return "127.1." + std::to_string(index / 256) + "." + std::to_string(index % 256);
}

Reply Client::Get(const std::string& path) const {
  return ToReply(Connect(*this).Get(path));
}

Reply Client::PostText(const std::string& path, const std::string& body, const char* type) const {
  return ToReply(Connect(*this).Post(path, body, type));
}

Reply Client::Post(const std::string& path, const Json& body) const {
  return PostText(path, body.dump());
}

Reply Client::PostForm(const std::string& path, const std::map<std::string, std::string>& fields) const {
  return ToReply(Connect(*this).Post(path, httplib::Params(fields.begin(), fields.end())));
}

Client& Client::LogIn(const std::string& deviceId) {
  const Reply reply = Post("/client/login/device", {{"titleId", "tarvelon"},
                                                    {"deviceId", deviceId},
                                                    {"deviceModel", "PC"},
                                                    {"os", "Linux"},
                                                    {"createAccount", true}});
  ticket = reply.json.at("ticket");
  accountId = reply.json.at("accountId");
  return *this;
}

Reply Client::Call(const std::string& script, const Json& args) const {
  return Post("/client/script", {{"name", script}, {"args", args}});
}

Json Client::Run(const std::string& script, const Json& args) const {
  const Reply reply = Call(script, args);
  // A failed expectation does not end the function; reading `result` then throws if the reply has
  // none.
  EXPECT_TRUE(reply.status == 200 && reply.json.at("error").is_null()) << script << ": " << reply.text;
  return reply.json.at("result");
}

std::string Client::Refusal(const std::string& script, const Json& args) const {
  const Json answer = Call(script, args).json;
  EXPECT_NE(answer.at("error").is_null(), answer.at("result").is_null());
  return answer.at("error").is_null() ? "" : answer.at("error").at("name");
}

void Client::FinishRun(int coins, double metres) const {
  Run("OnPushGameResults", {{"tweetCoins", coins}, {"highScore", metres}});
}

int Client::Coins() const {
  return Post("/client/inventory").json.at("currencies").at("TC");
}

std::vector<std::string> Client::Characters() const {
  const Json items = Post("/client/inventory").json.at("items");
  std::vector<std::string> handles;
  for (const Json& item : items) handles.push_back(item.at("itemId"));
  return handles;
}

std::string Client::ReadOnly(const std::string& key) const {
  return Post("/client/readOnlyData").json.at("data").at(key);
}

void InParallel(int count, const std::function<void(int)>& job) {
  // The threads are joined when `threads` goes, before `ready` and before the return, so `job` and
  // the latch outlive their use.
  std::latch ready(count);
  std::vector<std::jthread> threads;
  for (int index = 0; index < count; ++index) {
    threads.emplace_back([&, index] {
      ready.arrive_and_wait();
      job(index);
    });
  }
}

ServerTest::ServerTest() {
  std::string pattern = testing::TempDir() + "tarvelon-server-XXXXXX";
  folder = mkdtemp(pattern.data());
  options = {.database = folder / "accounts.db", .clock = [this] { return now.load(); }, .seed = 7};
  // Each min equals its max, so a reward drawn from a range has one possible amount.
  patch = Json::parse(R"({
    "settings": {"mysteryBoxCost": 100, "demoCharacterTimeInMinutes": 10},
    "rewards": {
      "coinBox": {"min": 50, "max": 50}, "video": {"min": 30, "max": 30}, "chest": {"min": 70, "max": 70},
      "share": {"min": 20, "max": 20}, "rate": {"min": 90, "max": 90},
      "coinsPerKill": 15, "minutesBetweenCoinBoxes": 60
    }})");
  Start();
}

ServerTest::~ServerTest() {
  // The server has its database open in the folder, so it ends first.
  running.reset();
  std::filesystem::remove_all(folder);
}

void ServerTest::Start() {
  // The old server must let go of the database first: a second one on the same file refuses to
  // start.
  running.reset();
  options.titlePatch = patch.dump();
  running.emplace(options);
}

}  // namespace server::test
