/*
 * Brings the player online: it waits briefly for a network, logs in through the agent, then loads
 * the server's data in stages and reports success or failure to its listeners. Title data comes
 * first; the catalog, the player's read-only data and the statistics follow side by side, and the
 * inventory waits for the first two of these. Each stage turns its answer into game state through
 * a handler wrapped by StageReply, which marks the stage and raises its events. Once everything
 * has loaded, a later login reports success without loading it again.
 */
#include "online/backend/play_fab_backend.h"

#include <algorithm>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "meta/dialogs/dialogs_manager.h"
#include "online/backend.h"
#include "online/backend/cloud_script.h"
#include "online/social/notifications.h"
#include "platform/device.h"

namespace TarvelonRunner {
namespace {

using engine::ContentError;
using engine::Json;
using platform::ServiceError;

constexpr float CONNECTIVITY_WAIT = 2;  // seconds
constexpr const char* RUNS_KEY = "historicRuns";
constexpr const char* AVERAGE_SCORE_KEY = "historicAverageScore";
constexpr const char* ACCUMULATED_SCORE_KEY = "accumulatedScore";

// Pairs each key of the player's data with the setter that takes its flag. ApplyReadOnlyData walks
// the table, so a further tutorial needs only a row here and its key on the server.
constexpr std::pair<const char*, void (Player::*)(bool)> TUTORIAL_FLAGS[] = {
    {"RunningTutorialCompleted", &Player::SetRunningTutorialDone},
    {"RewardTutorialCompleted", &Player::SetCoinBoxTutorialDone},
    {"ChestTutorialCompleted", &Player::SetChestTutorialDone},
    {"MysteryBoxTutorialCompleted", &Player::SetMysteryBoxTutorialDone},
    {"TwitterTutorialCompleted", &Player::SetTwitterTutorialDone},
};

/// The value that the text under `key` spells in JSON. Throws a ContentError that names the key.
template <class T>
T Parsed(const Json& data, const char* key) {
  // The values arrive as text, so "42" is parsed into the number 42.
  return engine::Within(key, [&] {
    std::string text = data.At(key).AsString();
    // JSON knows only lower-case true and false, so "True" is lowered first. Other types keep
    // their letters, since names inside a list must not change.
    if constexpr (std::same_as<T, bool>) {
      for (char& letter : text)
        letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    T value{};
    engine::ReadValue(value, Json::Parse(text));
    return value;
  });
}

// The returned handler keeps only the pointer to the heading, which must therefore outlive the
// request, as a string literal does.
auto Warning(const char* heading) {
  return [heading](const ServiceError& error) { engine::LogWarning("{} {}", heading, error.message); };
}

auto DebugLines(const char* heading, const char* request) {
  return [heading, request](const ServiceError& error) {
    engine::LogDebug("{}{}", heading, error.message);
    if (error.code == ServiceError::INVALID_PARAMETERS)
      engine::LogDebug("{} failed due to invalid parameters!", request);
  };
}

}  // namespace

void PlayFabBackend::Describe(engine::Fields& fields) {
  fields.Require("titleId", titleId);
  fields.Require("titleIDStrings", titleIDStrings);
}

void PlayFabBackend::Validate(engine::ContentCheck& check) {
  // OnCreate uses titleId as an index into this list, so the order of the two ids matters as well
  // as their number.
  if (titleIDStrings.size() != 2) check.Fail("titleIDStrings", "needs one id for DEV and one for PRODUCTION");
  for (const char* key : {"dialogs/buildNotSupported", "dialogs/update"}) check.Require("texts", "text", key);
}

// The title is set on the client before there is an agent that could send a request. OnEnable uses
// the agent and so needs this to have run.
void PlayFabBackend::OnCreate() {
  backend = &Object().Require<Backend>();
  BackendClient().titleId = titleIDStrings.at(static_cast<size_t>(titleId));
  authAgent = std::make_unique<PlayFabAuthAgent>();
  unsentRuns = std::make_unique<UnsentRuns>(engine::Use<platform::Device>().dataFolder + "/unsent-runs.json");
}

// The loop gives every stage the same two listeners, and the lines after it add the order of
// loading: what may start only once another stage has succeeded. OnDisable removes them all by
// owner, so a listener added here for a stage needs no line of its own there.
void PlayFabBackend::OnEnable() {
  authAgent->PlayFabAuthComplete.Add(this, &PlayFabBackend::AuthCompleted);
  authAgent->PlayFabAuthError.Add(this, &PlayFabBackend::AuthFailed);
  for (Stage* stage : Stages()) {
    stage->successfulListeners.Add(this, &PlayFabBackend::PullDataSucceed);
    stage->failedListeners.Add(this, &PlayFabBackend::NotifyFailedConnection);
  }
  titleData.successfulListeners.Add(this, &PlayFabBackend::GetCatalogItems);
  titleData.successfulListeners.Add(this, &PlayFabBackend::GetPlayerReadOnlyData);
  titleData.successfulListeners.Add(this, &PlayFabBackend::GetPlayerStatistics);
  store.successfulListeners.Add(this, &PlayFabBackend::PullStoreAndPlayerDataSucceed);
  playerReadOnly.successfulListeners.Add(this, &PlayFabBackend::PullStoreAndPlayerDataSucceed);
}

void PlayFabBackend::OnDisable() {
  authAgent->PlayFabAuthComplete.RemoveAll(this);
  authAgent->PlayFabAuthError.RemoveAll(this);
  for (Stage* stage : Stages()) {
    stage->successfulListeners.RemoveAll(this);
    stage->failedListeners.RemoveAll(this);
  }
}

// An earlier wait is ended first, so that repeated calls do not leave two timers or two listeners
// behind. Without a network, the listener and the timed routine then run side by side.
void PlayFabBackend::AuthenticateUser() {
  StopWaitingForConnectivity();
  if (backend->IsConnected()) return authAgent->LoginToPlayFab();
  backend->networkConnectiviyListeners.Add(this, &PlayFabBackend::NetworkConnectivityChanged);
  StartRoutine(WaitForConnectivity());
}

// If the network comes after half a second, NetworkConnectivityChanged has already begun the
// login; this routine still wakes after two seconds, finds the connection and stays silent,
// leaving the report to the login.
engine::Routine PlayFabBackend::WaitForConnectivity() {
  co_await engine::Seconds{CONNECTIVITY_WAIT};
  backend->networkConnectiviyListeners.RemoveAll(this);
  if (!backend->IsConnected()) NotifyFailedConnection();
}

// This is also reached from WaitForConnectivity itself, through NotifyFailedConnection, as the
// last step of that routine.
void PlayFabBackend::StopWaitingForConnectivity() {
  StopRoutines();
  backend->networkConnectiviyListeners.RemoveAll(this);
}

// The first change ends the listening, whatever it says. If there is still no network, the timed
// routine reports the failure.
void PlayFabBackend::NetworkConnectivityChanged(bool isConnected) {
  backend->networkConnectiviyListeners.RemoveAll(this);
  if (isConnected) authAgent->LoginToPlayFab();
}

// Data loaded earlier in the session is kept, so a repeated login goes straight to the report.
void PlayFabBackend::AuthCompleted() {
  initialized ? NotifySuccessfulConnection() : GetTitleData();
}

void PlayFabBackend::AuthFailed(const ServiceError& error) {
  engine::LogWarning("The login failed: {}", error.message);
  NotifyFailedConnection();
}

void PlayFabBackend::LinkTwitchToPlayfab(const std::string& twitchHandle, Callback success, Callback failed) {
  authAgent->LinkTwitchCustomID(twitchHandle, std::move(success), std::move(failed));
}

// A handler has three ways out: true marks the stage and raises success, false raises nothing, and
// an exception is logged and raises failure. The stage is marked before its listeners run, because
// PullDataSucceed reads the marks. The reply holds the stage by reference, so the stage must
// outlive the request.
platform::Reply PlayFabBackend::StageReply(Stage& stage, const char* name, StageHandler apply,
                                           std::function<void(const ServiceError&)> logError) {
  const auto onResult = [=, this, &stage](const Json& answer) {
    try {
      if (!(this->*apply)(answer)) return;
    } catch (const std::exception& error) {
      engine::LogError("The {} cannot be used: {}", name, error.what());
      return stage.failedListeners.Raise();
    }
    stage.success = true;
    stage.successfulListeners.Raise();
  };
  return {this, onResult, [logError, &stage](const ServiceError& error) {
            logError(error);
            stage.failedListeners.Raise();
          }};
}

void PlayFabBackend::GetTitleData() {
  BackendClient().GetTitleData(
      StageReply(titleData, "title data", &PlayFabBackend::ApplyTitleData, Warning("Got error getting titleData:")));
}

// A required build of 12 stops build 11 but not build 12. This is checked before the texts are
// read, so that an old build gets the update dialog even if it could not read the rest. Returning
// false halts the loading without reporting a failure, as the dialog takes over.
bool PlayFabBackend::ApplyTitleData(const Json& answer) {
  const Json& data = answer.At("data");
  if (Parsed<int>(data, "minBuildRequiredAndroid") > Game::BUILD_NUMBER) {
    ShowBuildNotSupported();
    return false;
  }
  TitleData texts;
  engine::ReadValue(texts, data);
  Tarvelon::Game()->ParseTitleData(texts, true);
  return true;
}

void PlayFabBackend::ShowBuildNotSupported() {
  using enum I18NBundle::CaseType;
  const I18NBundle& texts = Tarvelon::I18N()->Dialogs();
  // The button opens the store and then quits, so this dialog does not lead back into the loading.
  Tarvelon::Dialogs()->ShowError(texts.Get("buildNotSupported", FIRST_LETTER_UPPER), texts.Get("update", ALL_UPPER),
                                 [this] {
                                   backend->OpenStore();
                                   engine::Use<engine::Engine>().Quit();
                                 });
}

void PlayFabBackend::GetCatalogItems() {
  BackendClient().GetCatalogItems(
      Tarvelon::Game()->CharactersCatalogName(),
      StageReply(store, "catalog", &PlayFabBackend::ApplyCatalog, Warning("Got error getting store items:")));
}

// An item must have an id, while its other fields become empty text when absent. The list is
// complete before the game gets it, so a bad item leaves the characters as they were.
bool PlayFabBackend::ApplyCatalog(const Json& answer) {
  std::vector<CatalogItem> items;
  for (const Json& item : answer.At("items").Items()) {
    const auto optional = [&](const char* key) { return item[key].IsNull() ? "" : item[key].AsString(); };
    items.push_back({item.At("itemId").AsString(), optional("itemClass"), optional("displayName"),
                     optional("description"), optional("customData")});
  }
  Tarvelon::Game()->SetCharacters(items, true);
  return true;
}

void PlayFabBackend::GetPlayerReadOnlyData() {
  BackendClient().GetReadOnlyData(StageReply(playerReadOnly, "player's data", &PlayFabBackend::ApplyReadOnlyData,
                                             DebugLines("", "GetUserReadOnlydata")));
}

// The values are applied one by one as they are read. The notification is scheduled after the
// reward time is set, since it takes the time back from the player.
bool PlayFabBackend::ApplyReadOnlyData(const Json& answer) {
  const Json& data = answer.At("data");
  Player& player = *Tarvelon::Player();

  player.SetNextRewardTime(NextRewardTime(Parsed<double>(data, REWARD_PREVIOUS_CLAIM_TIMESTAMP_KEY),
                                          Parsed<double>(data, PLAYER_WAIT_TIME_UNTIL_NEXT_REWARD_KEY)));
  Tarvelon::Notifications()->ScheduleCoinBox(player.NextRewardTime());
  // This text is the bare name and not JSON, so it does not go through Parsed. The player knows
  // characters by the hash of their name, here and in the mission progresses below.
  player.SetSavedCharacterHandler(engine::Hash(data.At("CurrentCharacter").AsString()));
  for (const auto& [key, set] : TUTORIAL_FLAGS) (player.*set)(Parsed<bool>(data, key));
  player.SetKillsCount(Parsed<int>(data, "twitchUsersKillCount"));
  player.SetKillsList(Parsed<std::vector<std::string>>(data, "twitchUsersKillList"));
  player.SetGameRated(Parsed<bool>(data, "gameRatedOnPlayStore"));
  for (const auto& [handler, progress] : Parsed<std::map<std::string, int>>(data, "CharacterMissionsProgresses")) {
    player.SetCharacterMissionProgress(engine::Hash(handler), progress);
  }
  // A timestamp in milliseconds is too large for a 32-bit int; a double holds whole numbers
  // exactly up to 2^53, and ToInstant rejects what is no instant.
  player.SetLastVideoAdSeenTime(ToInstant(Parsed<double>(data, "videoAdWatchedTimestamp")));
  return true;
}

// The mission's own statistic is added when it has one, which is why the login script must have
// set the mission before this runs.
void PlayFabBackend::GetPlayerStatistics() {
  std::vector<std::string> names{HIGH_SCORE_KEY, RUNS_KEY, AVERAGE_SCORE_KEY, ACCUMULATED_SCORE_KEY};
  const std::string& ofMission = Tarvelon::Player()->CurrentDailyMission().Statistic();
  if (!ofMission.empty()) names.push_back(ofMission);
  BackendClient().GetStatistics(names, StageReply(playerStatistics, "statistics", &PlayFabBackend::ApplyStatistics,
                                                  DebugLines("Can't get User Statistics: ", "GetUserStatistics")));
}

// A statistic missing from the answer counts as 0: one that lists only 12 runs gives a high score
// of 0, 12 runs and an accumulated score of 0.
bool PlayFabBackend::ApplyStatistics(const Json& answer) {
  Player& player = *Tarvelon::Player();
  int highScore = 0, runsCount = 0, accumulatedScore = 0;
  for (const Json& statistic : answer.At("statistics").Items()) {
    const std::string& name = statistic.At("name").AsString();
    // The value is read only when a branch asks for it, so a statistic with an unknown name cannot
    // fail the stage. A negative count in a known one throws, and the error names the statistic.
    const auto value = [&] {
      return engine::Within(name, [&] {
        const int counted = statistic.At("value").AsInt();
        if (counted < 0) throw engine::ContentError(fmt::format("{} is no count", counted));
        return counted;
      });
    };
    if (name == HIGH_SCORE_KEY) {
      highScore = value();
    } else if (name == RUNS_KEY) {
      runsCount = value();
    } else if (name == ACCUMULATED_SCORE_KEY) {
      accumulatedScore = value();
    } else if (name == player.CurrentDailyMission().Statistic()) {
      player.SetCurrentDailyMissionProgress(value());
    }
  }
  player.SetStatistics(highScore, runsCount, accumulatedScore);
  return true;
}

// It runs after either of the two stages; the first to arrive finds the other missing, and the
// second starts the request.
void PlayFabBackend::PullStoreAndPlayerDataSucceed() {
  // The inventory needs the roster and the saved character.
  if (storeSuccess && playerReadOnlySuccess) GetPlayerInventory();
}

void PlayFabBackend::GetPlayerInventory() {
  BackendClient().GetInventory(StageReply(playerInventory, "inventory", &PlayFabBackend::ApplyInventory,
                                          DebugLines("Can't get UserInventory: ", "GetUserInventory")));
}

// Coins and items are all read before the player is changed, so an answer that fails halfway
// alters neither. An item without an expiration keeps the default of its type.
bool PlayFabBackend::ApplyInventory(const Json& answer) {
  const int coins = ToCoins(answer.At("currencies").At(TWEET_COINS_CURRENCY_KEY));
  std::vector<InventoryItem> items;
  for (const Json& item : answer.At("items").Items()) {
    items.push_back({item.At("itemId").AsString()});
    if (!item["expiration"].IsNull()) items.back().expiration = ToInstant(item["expiration"].AsDouble());
  }
  Tarvelon::Player()->SetTweetCoins(coins);
  Tarvelon::Player()->SetAvailableCharactersFromInventory(items, true);
  return true;
}

// It runs after each stage that succeeds, and the last one to arrive finds all of them marked.
void PlayFabBackend::PullDataSucceed() {
  if (std::ranges::all_of(Stages(), [](const Stage* stage) { return stage->success; })) NotifySuccessfulConnection();
}

// The flag is set before the listeners run, so a login that one of them starts already takes the
// short way in AuthCompleted.
void PlayFabBackend::NotifySuccessfulConnection() {
  initialized = true;
  StopWaitingForConnectivity();
  SendUnsentRuns();
  successfulConnectionListeners.Raise();
}

// Failures of the wait, the login and the stages all end here. Stages load side by side, so
// listeners can hear of more than one failure in a single attempt.
void PlayFabBackend::NotifyFailedConnection() {
  StopWaitingForConnectivity();
  failedConnectionListeners.Raise();
}

}  // namespace TarvelonRunner
