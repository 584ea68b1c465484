/*
 * Sends what the player does to the server as named scripts, and brings the answers back to the
 * profile, the screens and the daily mission. Reports end in a path that at most logs an error,
 * while claims take one that ends in a success or a failure event. Both paths treat an answer as a
 * sign to send the kept runs, unless a run is being played. A run's own result is stored on the
 * device first, sent once there is a login, and removed when the server has answered or refused
 * it.
 */
#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/tarvelon.h"
#include "meta/daily/daily_mission_manager.h"
#include "online/backend/cloud_script.h"
#include "online/backend/play_fab_backend.h"
#include "online/social/notifications.h"

namespace TarvelonRunner {
namespace {

using engine::Json;
using platform::ServiceError;

constexpr const char* BALANCE_KEY = "newTweetCoinAmount";
constexpr const char* DAILY_CLAIM_SCRIPT = "OnClaimDailyMission";
constexpr const char* REQUEST_FAILED = "There was a problem requesting the reward.";
constexpr const char* CLAIM_FAILED = "There was a problem claiming the reward.";

/// Null, with a line in the log, when the result lacks the key.
const Json* Expected(const Json& result, const char* key) {
  const Json* value = result.Find(key);
  if (!value) engine::LogDebug("No {} key on the server response", key);
  return value;
}

// The claims' counterpart of Expected: the throw ends the reading before anything is applied, and
// Claim turns it into the failure event. The reference points into the result, so a reader copies
// out what its callback needs.
const Json& Required(const Json& result, const char* key) {
  if (const Json* value = result.Find(key)) return *value;
  throw engine::ContentError(fmt::format("No {} key on the server response", key));
}

}  // namespace

// The script's name is held as a bare pointer until the answer comes, so it must outlive the call,
// as a string literal does. A refusal reaches onResult too, which therefore has to look at the
// kind of result before it reads a key.
void PlayFabBackend::Run(const char* script, Json args, std::function<void(const Json&)> onResult) {
  const auto answered = [this, script, onResult](const Json& answer) {
    ServerAnswered();
    // A report's answer only refreshes what the game shows, so one that cannot be read is named and dropped.
    try {
      const Json& result = ScriptResult(answer);
      if (onResult) onResult(result);
    } catch (const engine::ContentError& error) {
      engine::LogError("The answer to {} cannot be used: {}", script, error.what());
    }
  };
  BackendClient().ExecuteScript(script, std::move(args), {this, answered, CloudScriptErrorHandler});
}

// Works in two steps so that an unusable answer changes nothing: the reader takes every value out
// and may throw, and only the callback that it gives back touches the profile. A refusal, an
// unusable answer and a call that does not get through all raise the failure event. That event is
// held by reference until then, so it must live as long as this component.
void PlayFabBackend::Claim(const char* script, Json args, FailureEvent& failed, const char* message, ClaimReader read) {
  const auto answered = [=, this, &failed](const Json& answer) {
    ServerAnswered();
    Callback apply;
    try {
      const Json& result = ScriptResult(answer);
      if (result.IsObject()) apply = read(result);
    } catch (const engine::ContentError& error) {
      engine::LogError("The answer to {} cannot be used: {}", script, error.what());
    }
    // Called outside the try block, so an exception from a listener is not taken for an unusable
    // answer and followed by the failure event after the profile has changed.
    if (apply) return apply();
    engine::LogInfo("There was a problem with the {} script",
                    script == std::string_view(DAILY_CLAIM_SCRIPT) ? "claim daily mission reward" : script);
    failed.Raise(message);
  };
  const auto notRun = [=, &failed](const ServiceError& error) {
    CloudScriptErrorHandler(error);
    failed.Raise(message);
  };
  BackendClient().ExecuteScript(script, std::move(args), {this, answered, notRun});
}

// Both numbers are read before the callback is built, so a missing balance also keeps the reward
// from being announced. The profile gets the server's total before the event is raised, and a
// listener that reads the balance finds the reward in it.
void PlayFabBackend::ClaimCoins(const char* script, const char* rewardKey, RewardEvent& succeeded, FailureEvent& failed,
                                const char* message) {
  Claim(script, {}, failed, message, [rewardKey, &succeeded](const Json& result) {
    const int reward = ToCoins(Required(result, rewardKey));
    const int balance = ToCoins(Required(result, BALANCE_KEY));
    return [=, &succeeded] {
      Tarvelon::Player()->SetTweetCoins(balance);
      succeeded.Raise(reward);
    };
  });
}

void PlayFabBackend::RequestAdReward() {
  ClaimCoins("OnVideoAdRewardRequest", "RewardValue", successfulAdRewardRequestListeners,
             failedAdRewardRequestListeners, REQUEST_FAILED);
}

void PlayFabBackend::RequestShareReward() {
  ClaimCoins("OnShareDeath", "RewardValue", successfulShareRewardRequestListeners, failedShareRewardRequestListeners,
             REQUEST_FAILED);
}

// The reward's key begins with a small letter here, unlike that of the ad and share scripts. A key
// in the wrong case would not be found, and the claim would fail.
void PlayFabBackend::RequestRateReward() {
  ClaimCoins("PlayerRatedApp", "rewardValue", successfulRateRewardRequestListeners, failedRateRewardRequestListeners,
             REQUEST_FAILED);
}

void PlayFabBackend::ClaimKills() {
  ClaimCoins("CashInTweetKills", "rewardValue", successfulKillsListeners, failedKillsListeners, CLAIM_FAILED);
}

// Raises the same two events as ClaimKills, so a listener cannot tell from the event which kind of
// kill was paid.
void PlayFabBackend::ClaimTwitchKills() {
  ClaimCoins("CashInTwitchKills", "rewardValue", successfulKillsListeners, failedKillsListeners, CLAIM_FAILED);
}

void PlayFabBackend::ClaimDailyMissionReward() {
  // Like every claim, and unlike the reports, a call that does not get through fails it: the panel that asked waits
  // for one event or the other.
  ClaimCoins(DAILY_CLAIM_SCRIPT, "rewardValue", successfulDailyMissionRewardListeners,
             failedDailyMissionRewardListeners, "There was a problem claiming the daily mission reward.");
}

void PlayFabBackend::ClaimReward() {
  Claim("OnClaimReward", {}, failedRewardListeners, CLAIM_FAILED, [this](const Json& result) {
    const std::int64_t nextTime = NextRewardTime(Required(result, REWARD_PREVIOUS_CLAIM_TIMESTAMP_KEY).AsDouble(),
                                                 Required(result, PLAYER_WAIT_TIME_UNTIL_NEXT_REWARD_KEY).AsDouble());
    const int reward = ToCoins(Required(result, "RewardValue"));
    const int balance = ToCoins(Required(result, BALANCE_KEY));
    // The event comes last, so that its listeners find the next reward time and the balance
    // already set.
    return [=, this] {
      Tarvelon::Notifications()->ScheduleCoinBox(nextTime);
      Tarvelon::Player()->SetNextRewardTime(nextTime);
      Tarvelon::Player()->SetTweetCoins(balance);
      successfulRewardListeners.Raise(reward);
    };
  });
}

void PlayFabBackend::ClaimChest() {
  Claim("OnClaimChest", {}, failedChestListeners, CLAIM_FAILED, [this](const Json& result) {
    const int reward = ToCoins(Required(result, "RewardValue"));
    // The server's balance lacks the coins of this run, which is reported only afterwards.
    ToCoins(Required(result, BALANCE_KEY));
    constexpr int MOST = std::numeric_limits<int>::max();
    // Written as subtractions because the sums themselves could overflow. With a balance of
    // 2147483600 there is room for 47 more, so a reward of 48 ends in the failure event. Claim
    // applies the callback straight after this check, so the balance is still the one checked.
    if (reward > MOST - Tarvelon::Player()->TweetCoins() || reward > MOST - chestCoins) {
      throw engine::ContentError("RewardValue is more than the balance can hold");
    }
    return [=, this] {
      chestCoins += reward;
      Tarvelon::Player()->AddTweetCoins(reward);
      successfulChestListeners.Raise(reward);
    };
  });
}

// Unlike the coin claims, this leaves the profile alone and hands the new balance to the listeners
// with the character.
void PlayFabBackend::BuyMisteryBox() {
  Claim("OnClaimMisteryBox", {}, failedMysteryBoxListeners, "There was a problem claiming the box.",
        [this](const Json& result) {
          const std::string character = Required(result, "ItemId").AsString();
          const int balance = ToCoins(Required(result, BALANCE_KEY));
          engine::LogInfo("{}", character);
          return [=, this] { successfulMysteryBoxListeners.Raise(engine::Hash(character), balance); };
        });
}

void PlayFabBackend::TryCharacter(const std::string& handler) {
  Claim("StartCharacterDemo", Json::Object({{"handler", handler}}), failedDemoCharacterListeners,
        "There was a problem trying the character.", [this](const Json& result) {
          const int character = engine::Hash(Required(result, "handler").AsString());
          const std::int64_t end = ToInstant(Required(result, "time").AsDouble());
          return [=, this] { successfulDemoCharacterListeners.Raise(character, end); };
        });
}

// Chest coins are taken off because ClaimChest has counted them already: 120 collected with 50
// from chests reports 70, and 30 with 50 reports 0. The exchange also clears the chest sum for the
// next run. The run is stored before it is sent, so it outlasts a failed call.
void PlayFabBackend::PushGameResult(int tweetCoinsCollected, float distanceTraveled) {
  // The server refuses negative numbers, and with them the whole run.
  const int coins = std::max(0, tweetCoinsCollected - std::exchange(chestCoins, 0));
  unsentRuns->Add(PlayFabId(), coins, std::max(0.0f, distanceTraveled));
  SendUnsentRuns();
}

void PlayFabBackend::SendUnsentRuns() {
  if (!initialized) return;
  // Ids are gathered first and removed after the loop, since erasing from the list would
  // invalidate the iteration over it.
  std::vector<std::string> others;
  for (UnsentRuns::Run& run : unsentRuns->All()) {
    if (run.account != PlayFabId()) {
      others.push_back(run.id);
    } else if (!run.sending) {
      SendRun(run);
    }
  }
  for (const std::string& id : others) {
    engine::LogWarning("A run of another account is not sent to this one.");
    unsentRuns->Remove(id);
  }
}

// The callbacks keep the id rather than the reference, which would dangle once the list grows or
// shrinks before the answer comes. The flag is set before the call, so that answers to other
// scripts do not send the run twice.
void PlayFabBackend::SendRun(UnsentRuns::Run& run) {
  run.sending = true;
  const Json args = Json::Object({{"tweetCoins", run.tweetCoins}, {"highScore", run.highScore}, {"runId", run.id}});
  const auto answered = [this, id = run.id](const Json& answer) {
    const UnsentRuns::Run* found = unsentRuns->Find(id);
    const bool earlier = found && found->earlier;
    const double score = found ? found->highScore : 0;
    // Removed before the answer is read, so that an unreadable one does not cause the run to be
    // sent again. The values needed below were copied first, since this destroys what found points
    // to.
    unsentRuns->Remove(id);
    try {
      const Json& result = ScriptResult(answer);
      // Null when the server had counted the run already, so the profile that it gave holds it.
      if (!result.IsObject()) return engine::LogDebug("There was a problem with the push game result script");
      // A run added since this start skips this step. The score loses its fraction on the way, so
      // 812.7 counts as 812.
      if (earlier) Tarvelon::Player()->NewRunResult(static_cast<int>(score));
      if (const Json* balance = Expected(result, "TweetCoins")) Tarvelon::Player()->SetTweetCoins(ToCoins(*balance));
    } catch (const engine::ContentError& error) {
      engine::LogError("The answer to OnPushGameResults cannot be used: {}", error.what());
    }
  };
  const auto notAnswered = [this, id = run.id](const ServiceError& error) {
    CloudScriptErrorHandler(error);
    // The same arguments would be refused again, so this error alone drops the run.
    if (error.code == ServiceError::INVALID_PARAMETERS) {
      engine::LogWarning("The server refused a run, which is not sent again: {}", error.message);
      return unsentRuns->Remove(id);
    }
    // Nothing is resent at once: the run waits for the next answer from the server or the next
    // run's result.
    if (UnsentRuns::Run* kept = unsentRuns->Find(id)) kept->sending = false;
  };
  BackendClient().ExecuteScript("OnPushGameResults", args, {this, answered, notAnswered});
}

// Called before an answer is read, so even a refusal or an unusable result sets off the kept runs.
// Without a session nothing is sent.
void PlayFabBackend::ServerAnswered() {
  if (Tarvelon::Session() && !Tarvelon::Session()->isRunning) SendUnsentRuns();
}

// The two keys are handled apart, so the progress is still updated when the other one is missing.
void PlayFabBackend::IncrementDailyMission(const std::string& id, int value) {
  Run("IncrementDailyMission", Json::Object({{"missionId", id}, {"statIncrement", value}}), [](const Json& result) {
    if (!result.IsObject()) return engine::LogDebug("There was a problem with the increment daily mission script");
    if (const Json* accomplished = Expected(result, "missionAccomplished")) {
      Tarvelon::DailyMission()->MissionAccomplished(accomplished->AsBool());
    }
    if (const Json* progress = Expected(result, "statResult")) {
      Tarvelon::DailyMission()->UpdateProgress(progress->AsInt());
    }
  });
}

void PlayFabBackend::KilledByGod(const std::string& killerTwitchHandler, const std::string& killedTwitchHandler) {
  ReportKill(STREAMING_ID_SERVICE, "OnDeathByGod", killerTwitchHandler, "twitchHandler", killedTwitchHandler);
}

void PlayFabBackend::KilledByTweet(const std::string& killerTwitterHandler, const std::string& killedTwitterHandler) {
  ReportKill(HANDLE_ID_SERVICE, "OnDeathByTweet", killerTwitterHandler, "twitterHandler", killedTwitterHandler);
}

// Takes two calls: the killer's handle is first turned into an account id, and only then does the
// script run with it. A killer without an account ends the report there, and of several accounts
// the first is used. The killed player's handle is left out of the arguments when it is empty.
void PlayFabBackend::ReportKill(const char* service, const char* script, const std::string& killer,
                                const char* killedKey, const std::string& killed) {
  const auto found = [=, this](const Json& answer) {
    const std::vector<Json>& accounts = answer.At("accounts").Items();
    const std::string account = accounts.empty() ? "" : accounts.front().At("accountId").AsString();
    engine::LogInfo("GetPlayfabId = {}", account);
    if (account.empty()) return;
    Json args = Json::Object({{"playFabId", account}});
    if (!killed.empty()) args.Set(killedKey, killed);
    Run(script, args);
  };
  BackendClient().FindByGenericId(service, killer, {this, found});
}

void PlayFabBackend::NewHighScore(int highScore, const std::string& twitterHandler) {
  Run("OnNewHighScore", Json::Object({{"highScore", highScore}, {"handler", twitterHandler}}));
}

void PlayFabBackend::CharacterMissionProgress(const std::string& characterHandler, int progress) {
  Run("OnCharacterMissionProgress", Json::Object({{"character", characterHandler}, {"progress", progress}}));
}

void PlayFabBackend::UpdateSelectedCharacter(const std::string& handler) {
  Run("SetCurrentCharacter", Json::Object({{"handler", handler}}));
}

void PlayFabBackend::RegisterForPushNotifications(const std::string& token, Callback success, Callback error) {
  if (token.empty()) return engine::LogInfo("Push notification token is null!");
  const auto registered = [this, success](const Json&) {
    // The script runs only once the token is registered. Success is reported without waiting for
    // its answer, so an error in the script is merely logged.
    Run("EnablePushNotifications");
    if (success) success();
  };
  BackendClient().RegisterPushToken(token, {this, registered, Calling(error)});
}

// Sent directly rather than through Run, because the caller wants to hear of a failure. Its answer
// therefore does not set off the kept runs.
void PlayFabBackend::DisablePushNotifications(Callback success, Callback failure) {
  BackendClient().ExecuteScript("DisablePushNotifications", {}, {this, Calling(success), Calling(failure)});
}

}  // namespace TarvelonRunner
