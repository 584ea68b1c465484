#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/common/time.h"

namespace server {

/// Lets each address do a thing `burst` times at once, and once more every `interval` after that. Safe on any thread.
class RateLimit {
 public:
  RateLimit(int burst, Milliseconds interval) : burst(burst), interval(interval) {}

  /// Counts one more for the address; false, counting nothing, when it has had its share for now.
  bool Take(const std::string& address, Milliseconds now);

 private:
  int burst;
  Milliseconds interval;
  std::mutex mutex;
  /// When each address that has had some of its share would have all of it again.
  std::unordered_map<std::string, Milliseconds> restoredAt;
  Milliseconds nextSweep = 0;
};

}  // namespace server
