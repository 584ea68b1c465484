#include "server/common/rate_limit.h"

#include <algorithm>

namespace server {
namespace {

// Far more addresses than use a server in one interval. Beyond them, new ones wait until old ones are restored.
constexpr std::size_t MAX_ADDRESSES = 100'000;

}  // namespace

bool RateLimit::Take(const std::string& address, Milliseconds now) {
  const std::lock_guard lock(mutex);
  if (restoredAt.size() >= MAX_ADDRESSES && now >= nextSweep) {
    std::erase_if(restoredAt, [&](const auto& entry) { return entry.second <= now; });
    nextSweep = now + interval;
  }
  auto found = restoredAt.find(address);
  if (found == restoredAt.end()) {
    if (restoredAt.size() >= MAX_ADDRESSES) return false;
    found = restoredAt.emplace(address, now).first;
  }
  const Milliseconds from = std::max(found->second, now);
  if (from + interval - now > burst * interval) return false;
  found->second = from + interval;
  return true;
}

}  // namespace server
