/*
 * Helpers for reading what a CloudScript call returns: they log the script's own output and
 * errors, hand out its result, and convert numbers from it into coins and instants. Script and
 * service errors are only logged, whereas a number out of range throws a ContentError.
 */
#include "online/backend/cloud_script.h"

#include <cmath>

#include "engine/core/log.h"

namespace TarvelonRunner {
namespace {

using engine::Json;

constexpr double MILLIS_PER_MINUTE = 60'000;
// The first millisecond of the year 10000 in UTC, counted from 1970, and thus an exclusive limit.
constexpr double END_OF_YEAR_9999 = 253402300800000;

constexpr std::pair<int, const char*> SCRIPT_ERRORS[] = {
    {1000, "CloudScript execution failed due to invalid parameters!"},
    {1099, "Remote cluodScript throwed an exception!"},
    {1136, "No Cloudscript with that name!"},
    {1208, "CloudScript Function Argument Size Exceeded"},
    {1209, "Too many CloudScript API requests!"},
    {1210, "CloudScript API Request Error"},
    {1211, "CloudScript HTTP Request Error"},
};

// A field that is absent or not text becomes empty, so a malformed log line is still printed.
std::string_view TextOf(const Json& value) {
  return value.IsString() ? value.AsString() : std::string_view();
}

}  // namespace

void CloudScriptLogHandler(const Json& answer) {
  if (!answer["logs"].IsArray()) return;
  for (const Json& line : answer["logs"].Items()) {
    engine::LogDebug("Log level: {0} \n Message: {1}", TextOf(line["level"]), TextOf(line["message"]));
  }
}

void CloudScriptExecutionErrorHandler(const Json& answer) {
  if (const Json& error = answer["error"]; !error.IsNull()) {
    engine::LogDebug("Error: {0} \n Message: {1} \n StackTrace: {2}", TextOf(error["name"]), TextOf(error["message"]),
                     TextOf(error["stackTrace"]));
  }
}

// An error in the answer is logged but doesn't stop the call, so the caller must check the result
// itself.
const Json& ScriptResult(const Json& answer) {
  CloudScriptLogHandler(answer);
  CloudScriptExecutionErrorHandler(answer);
  return answer["result"];
}

void CloudScriptErrorHandler(const platform::ServiceError& error) {
  engine::LogDebug("CloudScript Error: {0}", error.message);
  for (const auto& [code, text] : SCRIPT_ERRORS) {
    if (code == error.code) engine::LogDebug("{}", text);
  }
}

std::int64_t NextRewardTime(double previousClaim, double minutesToWait) {
  // With a claim at 1,000,000 and a wait of 30 minutes, 1,800,000 is added and the result is
  // 2,800,000.
  return ToInstant(previousClaim + minutesToWait * MILLIS_PER_MINUTE);
}

int ToCoins(const Json& value) {
  const int coins = value.AsInt();
  // Zero is accepted; only a negative amount throws.
  if (coins < 0) throw engine::ContentError(fmt::format("{} is no amount of coins", coins));
  return coins;
}

std::int64_t ToInstant(double millis) {
  // Written as a negated "less than" so that NaN, which fails every comparison, is rejected too.
  // Rounding it would give no meaningful number.
  if (!(std::abs(millis) < END_OF_YEAR_9999)) throw engine::ContentError(fmt::format("{} is no time", millis));
  return std::llround(millis);
}

}  // namespace TarvelonRunner
