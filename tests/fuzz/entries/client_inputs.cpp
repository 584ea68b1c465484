#include <httplib.h>

#include <charconv>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/hash.h"
#include "entries/inputs.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "platform/http.h"
#include "playtest/driver.h"

namespace fuzz {
namespace {

using Json = nlohmann::json;
using TarvelonRunner::Backend;
using TarvelonRunner::Tarvelon;

constexpr float ANSWERS_WAIT = 20;  // real seconds
constexpr int FRAMES_AFTER = 2;
constexpr double BOOT_SECONDS = 3;  // on the game's clock
constexpr const char* HELD_BACK = "/client/inventory";

/// What the game is made to do, by the first word of an input.
const std::map<std::string, void (*)(Backend&), std::less<>> ACTIONS = {
    {"connect", [](Backend& backend) { backend.Initialize(); }},
    {"title", [](Backend& backend) { backend.Initialize(); }},
    {"coin-box", [](Backend& backend) { backend.ClaimCoinBox(); }},
    {"chest", [](Backend& backend) { backend.ClaimChest(); }},
    {"mystery-box", [](Backend& backend) { backend.ClaimMysteryBox(); }},
    {"kills", [](Backend& backend) { backend.ClaimKills(); }},
    {"daily", [](Backend& backend) { backend.ClaimDailyMissionReward(); }},
    {"advert", [](Backend& backend) { backend.RequestAdReward(); }},
    {"share", [](Backend& backend) { backend.RequestShareReward(); }},
    {"rate", [](Backend& backend) { backend.RequestRateReward(); }},
    {"trial", [](Backend& backend) { backend.TryCharacter(engine::Hash("satanin")); }},
    {"run", [](Backend& backend) { backend.PushGameResult(12, 340); }},
    {"mission", [](Backend& backend) { backend.IncrementDailyMission("fuzz", 1); }},
    {"kill", [](Backend& backend) { backend.KilledByGodThreat("someone", "me"); }},
    {"games",
     [](Backend& backend) {
       backend.SignInToSocial();
       backend.SubmitScore(100, "scoreGlobal");
       backend.IncrementAchievement("fuzz", 1);
     }},
};

std::string_view TakeLine(std::string_view& text) {
  const size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

}  // namespace

struct ClientInputs::State {
  State() {
    driver.serverOptions.requestHook = [this](const server::Request& request) {
      const std::lock_guard lock(mutex);
      server::Fault fault;
      if (armed && request.path == armedPath) {
        fault.answer = answer;
        armed = false;
      } else if (request.path == HELD_BACK) {
        fault.answer = server::Response{503, R"({"code": 2006, "message": "held back"})"};
      }
      return fault;
    };
    driver.ExpectErrors("");
    titleData = RealTitleData();
    Start();
  }

  /// The game pulls its start-up data only until it has all of it. One set is held back, so that every connection
  /// reads the others again.
  void Start() {
    driver.Game();
    driver.Wait(BOOT_SECONDS);
  }

  /// The server's answer to a player who asks for the title data.
  Json RealTitleData() {
    httplib::Client client(driver.ServerUrl());
    const Json login{{"titleId", "tarvelon"}, {"deviceId", "fuzz-title-data"}, {"createAccount", true}};
    const auto signedIn = client.Post("/client/login/device", login.dump(), "application/json");
    if (!signedIn) throw std::runtime_error("the server does not answer");
    client.set_bearer_token_auth(Json::parse(signedIn->body).at("ticket").get<std::string>());
    const auto data = client.Post("/client/titleData", "{}", "application/json");
    if (!data) throw std::runtime_error("the server does not answer");
    return Json::parse(data->body);
  }

  playtest::Driver driver{playtest::Driver::Options()};
  Json titleData;
  std::mutex mutex;
  bool armed = false;
  std::string armedPath;
  server::Response answer;
};

ClientInputs::ClientInputs() : state(std::make_unique<State>()) {}

ClientInputs::~ClientInputs() = default;

void ClientInputs::Answer(std::string_view input) {
  const std::string_view command = TakeLine(input);
  const size_t space = command.find(' ');
  const std::string_view action = command.substr(0, space);
  const std::string_view path = space == std::string_view::npos ? "" : command.substr(space + 1);
  const auto found = ACTIONS.find(action);
  if (found == ACTIONS.end()) return;
  const std::string_view status = TakeLine(input);
  int code = 0;
  if (std::from_chars(status.data(), status.data() + status.size(), code).ec != std::errc()) return;

  server::Response spoilt{.status = code, .body = std::string(input)};
  if (action == "title") {
    // The rest is the text of one key, which the real title data carries in place of its own.
    Json data = state->titleData;
    data["data"][std::string(path)] = std::string(input);
    spoilt.body = data.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  {
    const std::lock_guard lock(state->mutex);
    state->armed = true;
    state->armedPath = action == "title" ? "/client/titleData" : std::string(path);
    state->answer = spoilt;
  }
  found->second(*Tarvelon::Backend());
  engine::Use<platform::Http>().Drain(ANSWERS_WAIT);
  for (int frame = 0; frame < FRAMES_AFTER; ++frame) state->driver.Frame();
  {
    const std::lock_guard lock(state->mutex);
    state->armed = false;
  }
  if (!Tarvelon::Backend()->GetPlayFabId().empty()) {
    // The input completed the start-up data, which the game would not read again.
    state->driver.StopGame();
    state->Start();
  } else if (path.starts_with("/client/login") || path.starts_with("/games/signIn")) {
    // A spoilt login leaves a ticket that the server does not know, which would waste the next input.
    Tarvelon::Backend()->Initialize();
    engine::Use<platform::Http>().Drain(ANSWERS_WAIT);
  }
}

}  // namespace fuzz
