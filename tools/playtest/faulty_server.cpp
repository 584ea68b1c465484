/*
 * Answers requests in front of the real server, spoiling some of them, and checks afterwards that
 * no script paid too much. Spoil draws a fault, may stall, has CarryOut pass the request to the
 * attached server, and then hands over or ruins the answer. CarryOut also writes down each script
 * with the coins around it, and Audit goes through that ledger. `mutex` guards the shared state
 * and is not held while the server handles a request; where both locks are needed, `carrying` is
 * taken first.
 */
#include "playtest/faulty_server.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

namespace playtest {
namespace {

using engine::Json;
using server::Fault;
using server::Response;

constexpr float SOON = 0.05f;             // real seconds: the shortest late answer
constexpr float PAST_PATIENCE = 1;        // real seconds after the game has given up
constexpr std::int64_t DAY = 86'400'000;  // milliseconds

/// What a script pays, by the key that its result names the reward with.
const std::map<std::string, std::string> PAYING_SCRIPTS{
    {"OnClaimReward", "RewardValue"},     {"OnVideoAdRewardRequest", "RewardValue"},
    {"OnClaimChest", "RewardValue"},      {"OnShareDeath", "RewardValue"},
    {"PlayerRatedApp", "rewardValue"},    {"OnClaimDailyMission", "rewardValue"},
    {"CashInTwitchKills", "rewardValue"}, {"CashInTweetKills", "rewardValue"},
};

/// Answers of the right status with the wrong content: some not JSON, some JSON of the wrong shape.
const std::array<const char*, 7> NONSENSE = {
    "",
    "null",
    "[]",
    R"({"result": [], "error": 7})",
    R"({"result": {"RewardValue": "lots", "newTweetCoinAmount": null, "TweetCoins": {}}})",
    R"({"ticket": 5, "accountId": [], "data": "none", "items": {}, "accounts": "nobody", "statistics": 1})",
    R"({"result": "{\"id\": })",
};

// Indexed by the value of Kind, so the names must keep the order of that enum. It takes an int
// because Kind is private to FaultyServer.
const char* KindName(int kind) {
  constexpr const char* NAMES[] = {"none",    "refused",     "failed after",   "late",     "too late",
                                   "unended", "unparseable", "of wrong shape", "truncated"};
  return NAMES[kind];
}

Response Refusal() {
  return {503, R"({"code": 2006, "message": "The database cannot be read."})"};
}

}  // namespace

FaultyServer::FaultyServer(std::uint64_t seed, server::Clock clock) : random(seed), clock(std::move(clock)) {}

void FaultyServer::Attach(server::Server& attached) {
  const std::lock_guard lock(mutex);
  server = &attached;
}

// The order matters: with no server, new requests are refused; the raised count frees the stalled
// ones, which then find no server either; and the last wait lets those already inside finish. That
// wait gives up the mutex, which they need for leaving. A thread that is itself inside CarryOut
// would wait here for ever.
void FaultyServer::Detach() {
  std::unique_lock lock(mutex);
  server = nullptr;
  ++releases;
  changed.notify_all();
  changed.wait(lock, [this] { return inside == 0; });
}

void FaultyServer::SetRate(double given, float givenPatience) {
  const std::lock_guard lock(mutex);
  rate = std::clamp(given, 0.0, 1.0);
  patience = givenPatience;
  // Stalls that have begun keep their length under a new rate or patience; here, only a rate of 0
  // ends them.
  if (rate == 0) ++releases;
  changed.notify_all();
}

double FaultyServer::Rate() const {
  const std::lock_guard lock(mutex);
  return rate;
}

std::map<std::string, int> FaultyServer::Spoiled() const {
  const std::lock_guard lock(mutex);
  return spoiled;
}

FaultyServer::Kind FaultyServer::Choose() {
  std::unique_lock lock(mutex);
  // At rate 0 nothing is drawn, so requests made then do not shift the random sequence.
  if (rate == 0 || random.Value() >= rate) return Kind::None;
  // Relies on Refuse being the first fault of the enum and Truncated the last.
  const auto kind =
      static_cast<Kind>(random.Range(static_cast<int>(Kind::Refuse), static_cast<int>(Kind::Truncated) + 1));
  ++spoiled[KindName(static_cast<int>(kind))];
  return kind;
}

void FaultyServer::Stall(Kind kind) {
  std::unique_lock lock(mutex);
  // A count, not a flag: a stall ends on any release after its start, and nothing has to be reset
  // for the next one.
  const std::uint64_t release = releases;
  const auto over = [&] { return releases != release; };
  if (kind == Kind::Never) return changed.wait(lock, over);
  // With a patience of 10, a late answer is held for 0.05 to 5 seconds and one that is too late
  // for 11.
  const float seconds = kind == Kind::Late ? random.Range(SOON, patience / 2) : patience + PAST_PATIENCE;
  changed.wait_for(lock, std::chrono::duration<float>(seconds), over);
}

Fault FaultyServer::Spoil(const server::Request& request) {
  const Kind kind = Choose();
  // The only fault that keeps the request from an attached server. Under the others a script may
  // have paid even though the game reads a failure.
  if (kind == Kind::Refuse) return {.answer = Refusal()};
  if (kind == Kind::Late || kind == Kind::TooLate || kind == Kind::Never) Stall(kind);

  std::optional<Response> answer = CarryOut(request);
  if (!answer) return {.answer = Refusal()};
  switch (kind) {
    case Kind::FailAfter:
      return {.answer = Response{502, "<html><body>Bad gateway</body></html>", "text/html"}};
    case Kind::BadJson:
      // JSON allows no raw control character, so the answer is broken even where half the body
      // would parse by itself.
      return {.answer = Response{200, answer->body.substr(0, answer->body.size() / 2) + "\x01"}};
    case Kind::WrongShape: {
      const std::lock_guard lock(mutex);
      return {.answer = Response{200, random.Pick(NONSENSE)}};
    }
    case Kind::Truncated: {
      const std::lock_guard lock(mutex);
      answer->body.resize(random.Range(0, static_cast<int>(answer->body.size())));
      return {.answer = answer};
    }
    default:
      return {.answer = answer};
  }
}

std::optional<Response> FaultyServer::CarryOut(const server::Request& request) {
  server::Server* target = nullptr;
  {
    const std::lock_guard lock(mutex);
    if (!server) return std::nullopt;
    target = server;
    // Raised under the same lock that read the pointer, so Detach cannot return while this request
    // still uses the server.
    ++inside;
  }
  const auto leave = [this] {
    const std::lock_guard lock(mutex);
    --inside;
    changed.notify_all();
  };

  Response response;
  try {
    if (request.path != "/client/script") {
      response = target->Handle(request);
    } else {
      // One script at a time, so that the coins before and after are that script's doing.
      const std::lock_guard one(carrying);
      Entry entry;
      const Json body = Json::Parse(request.body);
      entry.script = body["name"].IsString() ? body["name"].AsString() : "";
      entry.args = body["args"];
      entry.account = AccountOf(*target, request.ticket);
      entry.coinsBefore = CoinsOf(*target, request.ticket);
      response = target->Handle(request);
      entry.coinsAfter = CoinsOf(*target, request.ticket);
      entry.day = clock() / DAY;
      // Stays null unless the server answered with a result, which is how Audit tells a payment
      // from a refusal.
      if (response.status == 200) entry.result = Json::Parse(response.body)["result"];
      const std::lock_guard lock(mutex);
      ledger.push_back(std::move(entry));
    }
  } catch (...) {
    // Unwinding has released the inner locks by now, so `leave` can take the mutex. Without this
    // call a request that throws would keep Detach waiting for ever.
    leave();
    throw;
  }
  leave();
  return response;
}

Response FaultyServer::Ask(server::Server& target, const std::string& path, const std::string& ticket) {
  return target.Handle({.path = path, .ticket = ticket, .body = "{}"});
}

std::string FaultyServer::AccountOf(server::Server& target, const std::string& ticket) {
  {
    const std::lock_guard lock(mutex);
    if (accounts.contains(ticket)) return accounts[ticket];
  }
  const Response answer = Ask(target, "/client/account", ticket);
  // A failure is not remembered, so the ticket's next script asks again.
  if (answer.status != 200) return "";
  const std::string account = Json::Parse(answer.body)["accountId"].AsString();
  const std::lock_guard lock(mutex);
  return accounts[ticket] = account;
}

std::int64_t FaultyServer::CoinsOf(server::Server& target, const std::string& ticket) {
  const Response answer = Ask(target, "/client/inventory", ticket);
  // -1 sets an unknown balance apart from 0 coins, and Audit leaves such entries out of its coin
  // check.
  return answer.status == 200 ? Json::Parse(answer.body)["currencies"]["TC"].AsInt64() : -1;
}

// The ledger is not emptied, so `deeds` must count from its start too, and a second audit names
// the same faults again.
std::vector<std::string> FaultyServer::Audit(const Deeds& deeds) {
  const std::lock_guard lock(mutex);
  std::vector<std::string> faults;
  const auto paid = [](const Entry& entry) { return entry.result.IsObject(); };
  const auto count = [&](std::initializer_list<std::string_view> scripts) {
    return std::ranges::count_if(ledger, [&](const Entry& entry) {
      return paid(entry) && std::ranges::find(scripts, entry.script) != scripts.end();
    });
  };

  for (const Entry& entry : ledger) {
    if (entry.coinsBefore < 0 || entry.coinsAfter < 0 || entry.script == "MergeAccounts") continue;
    const std::int64_t change = entry.coinsAfter - entry.coinsBefore;
    // Stays 0 for a refused script and for one with no rule below: neither may move the coins.
    std::int64_t due = 0;
    if (paid(entry) && PAYING_SCRIPTS.contains(entry.script)) {
      due = entry.result[PAYING_SCRIPTS.at(entry.script)].AsInt64();
      // A reward of 50 on 100 coins must leave 150 and must also be reported as 150; the two are
      // checked apart.
      if (entry.result["newTweetCoinAmount"].AsInt64() != entry.coinsAfter) {
        faults.push_back(fmt::format("{} gave the balance as {}, where the account holds {}", entry.script,
                                     entry.result["newTweetCoinAmount"].Dump(), entry.coinsAfter));
      }
    } else if (paid(entry) && entry.script == "OnPushGameResults") {
      due = entry.args["tweetCoins"].AsInt64();
    } else if (paid(entry) && entry.script == "OnClaimMisteryBox") {
      // A box may cost any amount but never add coins: a change of -100 passes, while one of +20
      // is held against 0.
      due = std::min<std::int64_t>(change, 0);
    }
    if (change != due) {
      faults.push_back(fmt::format("{} ({}) changed the coins by {}, where it pays {}", entry.script,
                                   paid(entry) ? "carried out" : "refused", change, due));
    }
  }

  const auto atMost = [&](std::int64_t times, std::int64_t limit, const std::string& what) {
    if (times > limit) faults.push_back(fmt::format("{} {} times, for {}", what, times, limit));
  };
  const std::int64_t runs = count({"OnPushGameResults"});
  const std::int64_t videos = count({"OnVideoAdWatched"});
  // The game reports a video whenever it asks for one, watched or not; it may claim only for one watched to its end.
  const std::int64_t claimedVideos = count({"OnVideoAdRewardRequest", "OnClaimChest", "StartCharacterDemo"});
  atMost(runs, deeds.runs, "runs were reported");
  atMost(claimedVideos, deeds.videos, "videos watched to the end were paid");
  atMost(claimedVideos, videos, "videos reported were paid");
  atMost(count({"OnShareDeath"}), runs, "shared deaths paid");

  std::map<std::string, int> ratings;
  std::set<std::pair<std::string, std::int64_t>> missionDays;
  for (const Entry& entry : ledger) {
    if (!paid(entry)) continue;
    if (entry.script == "PlayerRatedApp" && ++ratings[entry.account] > 1) {
      faults.push_back("a rating was paid twice to one account");
    }
    // emplace fails only for the same account on the same day, so the next day's payment passes.
    if (entry.script == "OnClaimDailyMission" && !missionDays.emplace(entry.account, entry.day).second) {
      faults.push_back("a daily mission was paid twice in one day");
    }
  }
  return faults;
}

}  // namespace playtest
