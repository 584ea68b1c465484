#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "server/common/json.h"
#include "server/common/message.h"

namespace server {

/// Finds a request's handler and turns whatever it throws into an error answer. Handlers run one at a time,
/// which is all the locking that the services need.
class Router {
 public:
  using Handler = std::function<Response(const Request&)>;
  using JsonHandler = std::function<Json(const Request&)>;

  explicit Router(std::function<void(const std::string&)> log) : log(std::move(log)) {}

  /// A path that ends in "/" also takes everything below it.
  void Add(const std::string& method, const std::string& path, Handler handler);
  void AddJson(const std::string& method, const std::string& path, JsonHandler handler);

  Response Handle(const Request& request);

 private:
  std::function<void(const std::string&)> log;
  std::map<std::string, Handler> handlers;  // by "METHOD /path"
  std::mutex mutex;
};

}  // namespace server
