#pragma once

#include <cstdint>

namespace server {

/// A duration, or an instant counted from 1970-01-01 00:00 UTC.
using Milliseconds = std::int64_t;

constexpr Milliseconds SECOND = 1000;
constexpr Milliseconds MINUTE = 60 * SECOND;
constexpr Milliseconds HOUR = 60 * MINUTE;
constexpr Milliseconds DAY = 24 * HOUR;

}  // namespace server
