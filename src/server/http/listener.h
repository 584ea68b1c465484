#pragma once

#include <memory>
#include <string>

#include "server/server.h"

namespace server {

class Router;

/// The port: speaks HTTP or HTTPS, caps what comes in, refuses what was not meant for this server, and hands
/// requests to the router. Connections are waited on by a few threads, all at once, so an idle or slow one costs
/// no thread; only a request that has fully arrived takes a worker.
class Listener {
 public:
  /// Accepts connections by the time it returns. Throws StartError.
  Listener(const Options& options, Router& router);
  /// Lets the requests being handled finish.
  ~Listener();

  const std::string& Url() const;

 private:
  struct Port;
  std::unique_ptr<Port> port;
};

}  // namespace server
