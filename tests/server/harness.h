#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "server/server.h"

namespace server::test {

using Json = nlohmann::json;

constexpr std::int64_t SECOND = 1000, MINUTE = 60 * SECOND, HOUR = 60 * MINUTE, DAY = 24 * HOUR;
constexpr std::int64_t NOON = 20'000 * DAY + 12 * HOUR;

struct Reply {
  int Code() const { return json.is_object() ? json.value("code", 0) : 0; }

  int status = 0;  // 0: no answer
  std::string text;
  Json json;
};

/// Talks to a server over real HTTP, as one player once it has logged in.
struct Client {
  Reply Get(const std::string& path) const;
  Reply PostText(const std::string& path, const std::string& body, const char* type = "application/json") const;
  Reply Post(const std::string& path, const Json& body = Json::object()) const;
  Reply PostForm(const std::string& path, const std::map<std::string, std::string>& fields) const;

  Client& LogIn(const std::string& deviceId);
  Reply Call(const std::string& script, const Json& args = nullptr) const;
  /// The result of a script that must succeed.
  Json Run(const std::string& script, const Json& args = nullptr) const;
  /// The name of a script's refusal; empty if it did not refuse.
  std::string Refusal(const std::string& script, const Json& args = nullptr) const;

  void FinishRun(int coins, double metres = 10) const;
  int Coins() const;
  std::vector<std::string> Characters() const;
  std::string ReadOnly(const std::string& key) const;

  std::string url;
  std::string ticket;
  std::string accountId;
  std::string from;  // the address that it sends from; empty for the system's choice
};

/// One of many addresses of this machine, each of which the server counts as a network of its own: 127.1.0.0 on.
std::string Neighbour(int index);

/// Calls `job` with 0 to `count` - 1, each on a thread of its own, all released together.
void InParallel(int count, const std::function<void(int)>& job);

/// A server on a virtual clock with a database file of its own. Its amounts are fixed here, so that tuning the
/// game does not change what the tests expect.
class ServerTest : public testing::Test {
 protected:
  ServerTest();
  ~ServerTest() override;

  /// Starts the server, or starts it again, with `options` and `patch`.
  void Start();
  Client Anonymous(const std::string& from = "") const { return {.url = running->Url(), .from = from}; }
  Client Player(const std::string& deviceId = "device-one", const std::string& from = "") const {
    return Anonymous(from).LogIn(deviceId);
  }

  std::filesystem::path folder;
  std::atomic<std::int64_t> now = NOON;
  Options options;
  Json patch;
  std::optional<Server> running;
};

}  // namespace server::test
