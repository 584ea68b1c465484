#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "server/server.h"

namespace playtest {

/// Sits in front of the server as its request hook. At a rate that a scenario sets, it spoils requests at random, as
/// a sick server or a bad network would: an error status, an answer that comes late, too late or never, or one that
/// is not what was asked for. Always, it keeps a ledger of the scripts that the server carried out, with each
/// account's coins before and after, from which `Audit` tells whether anything was paid that should not have been.
class FaultyServer {
 public:
  /// `clock` is the server's.
  FaultyServer(std::uint64_t seed, server::Clock clock);

  /// For the server's threads: carries the request out, or not, and says what to answer.
  server::Fault Spoil(const server::Request& request);

  /// The server that carries requests out. Detach before it stops: that lets every stalled answer go, and waits
  /// until no request is being carried out.
  void Attach(server::Server& server);
  void Detach();

  /// The part of requests to spoil, from 0 to 1, for a game that waits `patience` real seconds for an answer. At 0
  /// every stalled answer goes at once.
  void SetRate(double rate, float patience);
  double Rate() const;

  /// What the game did that earns a payment: runs started, and videos watched to their end.
  struct Deeds {
    int runs = 0;
    int videos = 0;
  };
  /// The payments that broke a rule, one sentence each; none when all is well.
  std::vector<std::string> Audit(const Deeds& deeds);
  /// How many requests were spoiled, by kind.
  std::map<std::string, int> Spoiled() const;

 private:
  enum class Kind { None, Refuse, FailAfter, Late, TooLate, Never, BadJson, WrongShape, Truncated };

  struct Entry {
    std::string account;
    std::string script;
    engine::Json args;
    engine::Json result;  // null when refused, or when the server did not answer with one
    std::int64_t coinsBefore = 0, coinsAfter = 0;
    std::int64_t day = 0;  // UTC
  };

  Kind Choose();
  void Stall(Kind kind);
  /// Null when no server is attached.
  std::optional<server::Response> CarryOut(const server::Request& request);
  /// The ticket's account and coins, asked of the server: empty and -1 when it does not know the ticket.
  std::string AccountOf(server::Server& target, const std::string& ticket);
  static std::int64_t CoinsOf(server::Server& target, const std::string& ticket);
  static server::Response Ask(server::Server& target, const std::string& path, const std::string& ticket);

  mutable std::mutex mutex;
  std::mutex carrying;
  std::condition_variable changed;
  engine::RandomGenerator random;
  float patience = 0;
  server::Clock clock;
  double rate = 0;
  /// Raised on each release, so that a stall knows that it is over.
  std::uint64_t releases = 0;
  server::Server* server = nullptr;
  int inside = 0;
  std::map<std::string, std::string> accounts;  // by ticket
  std::vector<Entry> ledger;
  std::map<std::string, int> spoiled;
};

}  // namespace playtest
