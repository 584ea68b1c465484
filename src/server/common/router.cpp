/*
 * Keeps handlers under "METHOD /path" and runs the one that fits a request, turning exceptions
 * into responses. Handle and UsesDatabase both go through Find, so they agree on the guard. The
 * route map is read without a lock, so routes must be added before requests arrive on other
 * threads.
 */
#include "server/common/router.h"

#include <optional>

#include "server/common/errors.h"
#include "server/store/database.h"

namespace server {

void Router::Add(const std::string& method, const std::string& path, Handler handler, Guard guard) {
  routes[method + " " + path] = {std::move(handler), guard};
}

void Router::AddJson(const std::string& method, const std::string& path, JsonHandler handler, Guard guard) {
  Add(
      method, path,
      [handler = std::move(handler)](const Request& request) { return Response{.body = ToText(handler(request))}; },
      guard);
}

const std::pair<const std::string, Router::Route>* Router::Find(const Request& request) const {
  auto route = routes.find(request.method + " " + request.path);
  if (route == routes.end()) {
    // Falls back to the first segment: /watch/anna looks up "/watch/". Without a second slash,
    // npos + 1 wraps to 0 and the path becomes empty.
    route = routes.find(request.method + " " + request.path.substr(0, request.path.find('/', 1) + 1));
  }
  return route == routes.end() ? nullptr : &*route;
}

bool Router::UsesDatabase(const Request& request) const {
  const auto* route = Find(request);
  return route && route->second.guard == Guard::DATABASE;
}

Response Router::Handle(const Request& request) {
  const auto* route = Find(request);
  if (!route) return ApiError(errors::NOT_FOUND, "There is no such address.").ToResponse();

  // Declared outside the try, so the lock also covers unwinding and the catch blocks.
  std::optional<std::lock_guard<std::mutex>> lock;
  if (route->second.guard == Guard::DATABASE) lock.emplace(databaseMutex);
  try {
    return route->second.handler(request);
  } catch (const ApiError& error) {
    return error.ToResponse();
  } catch (const DatabaseError& error) {
    log(route->first + ": " + error.what());
    return ApiError(errors::STORAGE, error.what()).ToResponse();
  } catch (const std::exception& error) {
    log(route->first + ": " + error.what());
    return ApiError(errors::INTERNAL, "The server failed.").ToResponse();
  }
}

}  // namespace server
