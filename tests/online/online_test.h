#pragma once

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/json.h"
#include "foundation/profile/player.h"
#include "online/backend.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {

/// The game against its real server, whose requests the test can read and spoil. A request goes by its path, and a
/// script by its name.
class OnlineTest : public GameTest {
 protected:
  using Json = engine::Json;
  using Texts = std::vector<std::string>;

  OnlineTest() {
    driver.serverOptions.requestHook = [this](const server::Request& request) {
      const Json body = request.path == "/client/script" ? Json::Parse(request.body) : Json();
      const std::string name = body.IsNull() ? request.path : body.At("name").AsString();
      const std::lock_guard lock(mutex);
      requests.push_back({name, body["args"], request.ticket});
      return faults.contains(name) ? faults[name] : server::Fault();
    };
  }
  void TearDown() override {
    GameTest::TearDown();
    driver.StopServer();
  }

  static Backend& TheBackend() { return *Tarvelon::Backend(); }
  static Player& Profile() { return *Tarvelon::Player(); }
  /// Long enough for a few requests, one after another.
  void Settle() { driver.Wait(0.3); }

  void Spoil(const std::string& name, server::Fault fault) {
    const std::lock_guard lock(mutex);
    faults[name] = std::move(fault);
  }
  void Answer(const std::string& name, std::string body) { Spoil(name, {.answer = server::Response{200, body}}); }
  void Refuse(const std::string& name, int code = 2006) {
    Spoil(name, {.answer = server::Response{503, Json::Object({{"code", code}, {"message", "no"}}).Dump()}});
  }
  void Mend(const std::string& name) { Spoil(name, {}); }

  struct Seen {
    std::string name;
    Json args;
    std::string ticket;
  };
  /// Those whose name starts so, oldest first.
  std::vector<Seen> Requests(const std::string& start) {
    const std::lock_guard lock(mutex);
    std::vector<Seen> found = requests;
    std::erase_if(found, [&](const Seen& seen) { return !seen.name.starts_with(start); });
    return found;
  }

  /// Notes the event, with its arguments, whenever it is raised.
  template <class... Args>
  void Hear(const std::string& name, engine::Event<Args...>& event) {
    event.Add(&listener, [this, name](Args... args) { heard.push_back((name + ... + (" " + std::to_string(args)))); });
  }
  Texts TakeHeard() { return std::exchange(heard, {}); }

  engine::Tracked listener;

 private:
  std::mutex mutex;
  std::vector<Seen> requests;
  std::map<std::string, server::Fault> faults;
  Texts heard;
};

}  // namespace TarvelonRunner::test
