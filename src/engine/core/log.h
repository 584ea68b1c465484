#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view message)>;

/// Sends messages to `sink` in place of standard error, or back there when it is empty. Returns the sink it replaced.
LogSink SetLogSink(LogSink sink);

/// Standard error gets warnings and errors; the rest only when TARVELON_VERBOSE is set in the environment.
void PrintLog(LogLevel level, std::string_view message);

void Log(LogLevel level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Debug, format, fmt::make_format_args(args...));
}
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, format, fmt::make_format_args(args...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, format, fmt::make_format_args(args...));
}
/// Fails a scenario or a test that does not expect it.
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, format, fmt::make_format_args(args...));
}

}  // namespace engine
