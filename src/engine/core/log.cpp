/*
 * Formats each message once and passes it to the installed sink, or to PrintLog when there is
 * none.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

LogSink currentSink;

}  // namespace

LogSink SetLogSink(LogSink sink) {
  return std::exchange(currentSink, std::move(sink));
}

void PrintLog(LogLevel level, std::string_view message) {
  // Read once, at the first call; later changes to the environment have no effect.
  static const bool verbose = std::getenv("TARVELON_VERBOSE") != nullptr;
  constexpr const char* LABELS[] = {"debug", "info", "warning", "error"};
  if (level < LogLevel::Warning && !verbose) return;
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "%s: %.*s\n", LABELS[static_cast<int>(level)], static_cast<int>(message.size()), message.data());
}

void Log(LogLevel level, fmt::string_view format, fmt::format_args args) {
  const std::string message = fmt::vformat(format, args);
  if (currentSink) {
    currentSink(level, message);
  } else {
    PrintLog(level, message);
  }
}

}  // namespace engine
