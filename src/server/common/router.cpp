#include "server/common/router.h"

#include "server/common/errors.h"
#include "server/store/database.h"

namespace server {

void Router::Add(const std::string& method, const std::string& path, Handler handler) {
  handlers[method + " " + path] = std::move(handler);
}

void Router::AddJson(const std::string& method, const std::string& path, JsonHandler handler) {
  Add(method, path,
      [handler = std::move(handler)](const Request& request) { return Response{.body = ToText(handler(request))}; });
}

Response Router::Handle(const Request& request) {
  auto route = handlers.find(request.method + " " + request.path);
  if (route == handlers.end()) {
    route = handlers.find(request.method + " " + request.path.substr(0, request.path.find('/', 1) + 1));
  }
  if (route == handlers.end()) return ApiError(errors::NOT_FOUND, "There is no such address.").ToResponse();

  const std::lock_guard lock(mutex);
  try {
    return route->second(request);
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
