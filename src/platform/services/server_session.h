#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/ref.h"

namespace platform {

struct ServiceError {
  /// No answer came, or none that could be read. The server's own codes are in docs/protocol.md.
  static constexpr int NO_ANSWER = 0;
  static constexpr int INVALID_PARAMETERS = 1000;
  static constexpr int ACCOUNT_NOT_FOUND = 1001;
  static constexpr int ID_TAKEN = 1184;

  int code = NO_ANSWER;
  std::string message;
};

/// Where the outcome of a request goes: to one of the two callbacks, in a later frame, unless `owner` is gone by then.
/// Either may be empty.
struct Reply {
  engine::Ref<const engine::Tracked> owner;
  std::function<void(const engine::Json&)> onResult;
  std::function<void(const ServiceError&)> onError;
};

/// JSON requests to the server under one sign-in. Its ticket is kept in memory only, and never logged.
class ServerSession : public engine::Tracked {
 public:
  /// Gives the requests that are still waiting a moment to get through.
  ~ServerSession() override;

  /// A request whose answer holds the ticket for those that follow.
  void SignIn(const char* path, const engine::Json& body, Reply reply);
  void SignOut() { ticket.clear(); }
  bool IsSignedIn() const { return !ticket.empty(); }

  void Send(const char* path, const engine::Json& body, Reply reply);
  /// Goes out only when every earlier request of this kind has ended, so the server sees them in this order.
  void SendInOrder(const char* path, const engine::Json& body, Reply reply);

  /// In real seconds.
  float timeout = 10;

 private:
  struct Request {
    const char* path;
    std::string body;
    std::string ticket;
    Reply reply;
  };

  void Post(const Request& request, float seconds, std::function<void(bool answered)> afterwards = {});
  void PostFirstInLine(float seconds);

  std::string ticket;
  /// The first is on its way.
  std::deque<Request> line;
};

}  // namespace platform
