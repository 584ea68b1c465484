#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/server.h"

namespace httplib {
class Server;
}

namespace server {

class Router;

/// The port: speaks HTTP or HTTPS on threads of its own, caps what comes in and hands requests to the router.
class Listener {
 public:
  /// Accepts connections by the time it returns. Throws StartError.
  Listener(const Options& options, Router& router);
  ~Listener();

  const std::string& Url() const { return url; }

 private:
  void Configure();
  void Bind(const Options& options);
  Response Answer(const Request& request);

  Router& router;
  std::function<Fault(const Request&)> requestHook;
  std::unique_ptr<httplib::Server> http;
  std::string url;
  int socket = -1;
  std::thread thread;
  std::atomic<bool> ended = false;

  std::mutex stopMutex;
  std::condition_variable stopSignal;
  bool stopping = false;
};

}  // namespace server
