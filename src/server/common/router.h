#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "server/common/json.h"
#include "server/common/message.h"

namespace server {

/// Finds a request's handler and turns whatever it throws into an error answer. Handlers that use the database
/// run one at a time, so that each request is one transaction of its own; the others guard what they share.
class Router {
 public:
  using Handler = std::function<Response(const Request&)>;
  using JsonHandler = std::function<Json(const Request&)>;

  /// How a handler is kept from racing the others.
  enum class Guard {
    DATABASE,  // under the database's lock
    OWN,       // the handler locks what it shares; it may take the database's lock after its own
  };

  explicit Router(std::function<void(const std::string&)> log) : log(std::move(log)) {}

  /// A path that ends in "/" also takes everything below it.
  void Add(const std::string& method, const std::string& path, Handler handler, Guard guard = Guard::DATABASE);
  void AddJson(const std::string& method, const std::string& path, JsonHandler handler, Guard guard = Guard::DATABASE);

  Response Handle(const Request& request);
  /// Whether the request's handler waits for the database's lock.
  bool UsesDatabase(const Request& request) const;
  /// Held by every handler under Guard::DATABASE.
  std::mutex& DatabaseMutex() { return databaseMutex; }

 private:
  struct Route {
    Handler handler;
    Guard guard;
  };

  const std::pair<const std::string, Route>* Find(const Request& request) const;

  std::function<void(const std::string&)> log;
  std::map<std::string, Route> routes;  // by "METHOD /path"
  std::mutex databaseMutex;
};

}  // namespace server
