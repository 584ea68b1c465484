#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/services.h"
#include "platform/services/backend_client.h"

// What the login agent and the back end's client share.

namespace TarvelonRunner {

/// The services under which an account's public names are linked.
inline constexpr const char* STREAMING_ID_SERVICE = "TwitchId";
inline constexpr const char* HANDLE_ID_SERVICE = "QuillbaneIDService";

inline platform::BackendClient& BackendClient() {
  return engine::Use<platform::BackendClient>();
}

/// A handler of a result or an error that only calls `callback`, if there is one.
inline auto Calling(std::function<void()> callback) {
  return [callback](const auto&) {
    if (callback) callback();
  };
}

/// Logs a script's own lines and its refusal, if it has any, and gives what it returned: null if it refused.
const engine::Json& ScriptResult(const engine::Json& answer);
/// The two halves of that logging.
void CloudScriptLogHandler(const engine::Json& answer);
void CloudScriptExecutionErrorHandler(const engine::Json& answer);
/// Logs why a script did not run.
void CloudScriptErrorHandler(const platform::ServiceError& error);

/// The instant of the next coin box. Throws a ContentError when that is no time at all.
std::int64_t NextRewardTime(double previousClaim, double minutesToWait);
/// Throws a ContentError for a number that is no instant.
std::int64_t ToInstant(double millis);
/// An amount of coins that the server gives, which is never negative. Throws a ContentError for one that is, or that
/// does not fit.
int ToCoins(const engine::Json& value);

}  // namespace TarvelonRunner
