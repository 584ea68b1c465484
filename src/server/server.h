#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/common/message.h"

namespace server {

/// Milliseconds since 1970-01-01 00:00 UTC. Called from the server's threads.
using Clock = std::function<std::int64_t()>;

/// How a request hook spoils one request. The default changes nothing.
struct Fault {
  std::chrono::milliseconds stall{0};  // real time before anything else happens; cut short when the server stops
  std::optional<Response> answer;      // sent in place of the true answer
  bool carryOut = false;               // with `answer`: the request takes effect all the same
};

struct Options {
  std::filesystem::path database;  // empty: in memory, gone with the server
  std::string host = "127.0.0.1";
  int port = 0;                       // 0 picks a free one
  std::filesystem::path certificate;  // both PEM files, or neither for plain HTTP
  std::filesystem::path privateKey;
  /// The address of a reverse proxy in front of the server, or empty. Only from there is X-Forwarded-For believed.
  std::string proxy;

  /// Holds title/ and watch/. Empty: ../share/tarvelon from the running program.
  std::filesystem::path shareFolder;
  /// A JSON merge patch over the title files, each under its name: {"rewards": {"rate": {"max": 500}}}.
  std::string titlePatch;

  Clock clock;                        // empty: the system's
  std::optional<std::uint64_t> seed;  // of rewards, missions and names; tickets are always truly random
  /// Sees every request first, on the server's threads and outside its locks, so it may block.
  std::function<Fault(const Request&)> requestHook;
  /// Receives failures of the server's own, never a secret. Empty: standard error.
  std::function<void(const std::string&)> log;
};

/// Why the server cannot start, in a sentence for the user.
class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The back end, the games platform and the streaming-threats server on one port (docs/protocol.md).
/// It answers on threads of its own from construction to destruction.
class Server {
 public:
  /// Throws StartError when the title data, the database or the port cannot be used.
  explicit Server(Options options);
  /// Lets the requests in progress finish, then keeps the streamers' channels that wait for them.
  ~Server();

  /// The base address without a trailing slash: "http://127.0.0.1:40123".
  const std::string& Url() const;

  /// Answers a request as the port would, but on the caller's thread and past the request hook.
  Response Handle(const Request& request);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};

}  // namespace server
