/*
 * Signs the player in through a state machine whose states do their work on entry and whose server
 * replies choose the next state. A stored custom id is tried first; the device logs in when there
 * is none, or when the server does not know or accept it. Either login fills the session data, and
 * the login script must then deliver the daily mission before completion is raised. A failure on
 * the way is kept as the last error and raised from the disconnected state. The linking and
 * merging of further ids builds on the session that the login left.
 */
#include "online/backend/play_fab_auth_agent.h"

#include <fmt/chrono.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "foundation/profile/daily_mission.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "online/backend/cloud_script.h"
#include "platform/services/secret_ids.h"
#include "platform/stored_settings.h"

namespace TarvelonRunner {
namespace {

using engine::Json;
using platform::ServiceError;

constexpr const char* CUSTOM_ID_KEY = "customID";

/// Whether the server refused the request for that value of it, which its message names first.
bool RefusesValue(const ServiceError& error, std::string_view name) {
  // The quotes are part of the match: for deviceId the message must begin with that word in double
  // quotes, so neither a longer name nor a later mention counts. Both callers answer by giving up
  // a stored id, hence the narrow test.
  return error.code == ServiceError::INVALID_PARAMETERS && error.message.starts_with(fmt::format("\"{}\"", name));
}

platform::StoredSettings& Settings() {
  return engine::Use<platform::StoredSettings>();
}

}  // namespace

using Agent = PlayFabAuthAgent;
// One object of each state serves all agents, so a state must keep nothing about a login. It gets
// the agent on entry, and the progress lives there.
Agent::LoginWithTwitterState Agent::LOGINWITHTWITTER;
Agent::LoginWithDeviceIDState Agent::LOGINWITHDEVICEID;
Agent::LoggedState Agent::LOGGED;
Agent::DisconnectedState Agent::DISCONNECTED;

void Agent::PlayFabAuthState::Enter(Agent&) {
  engine::LogInfo("Enter to state {}.", name);
}

void Agent::PlayFabAuthState::Exit(Agent&) {
  engine::LogInfo("Exit state {}.", name);
}

void Agent::LoginWithTwitterState::Enter(Agent& agent) {
  PlayFabAuthState::Enter(agent);
  agent.LoginWithCustomID();
}

void Agent::LoginWithDeviceIDState::Enter(Agent& agent) {
  PlayFabAuthState::Enter(agent);
  agent.playFabDeviceAuthProvider->LoginDeviceToPlayFab();
}

void Agent::LoggedState::Enter(Agent& agent) {
  PlayFabAuthState::Enter(agent);
  agent.RunLoginScript();
}

void Agent::DisconnectedState::Enter(Agent& agent) {
  PlayFabAuthState::Enter(agent);
  // Listeners run inside this entry, after the error has been stored by Disconnect.
  agent.PlayFabAuthError.Raise(agent.authError);
}

// Only the outcomes of a login steer the state machine and so need this agent. Failures to link or
// unlink go to static handlers that log them and change no state.
PlayFabAuthAgent::PlayFabAuthAgent()
    : playFabDeviceAuthProvider(std::make_unique<PlayFabAndroidAuthProvider>(
          [this](const Json& login) { HandleDeviceLoginResult(login); },
          [this](const ServiceError& error) { HandleDeviceLoginError(error); }, &HandleLinkDeviceError,
          &HandleUnlinkDeviceError)) {}

void PlayFabAuthAgent::HandleDeviceLoginResult(const Json& login) {
  HandleLoginResult(login, "DeviceID");
}

// The flag is read and set in one step, and only for a refused device id, since the && skips the
// exchange otherwise. The first refusal finds false, draws a new id and tries again; a second in
// the same login finds true and disconnects, so there is one retry at most. That retry sets the
// state that is already current and needs SetState to run its Enter again.
void PlayFabAuthAgent::HandleDeviceLoginError(const ServiceError& error) {
  // An id the server refuses outright can open no account, and would be refused at every try: it is damage.
  if (RefusesValue(error, "deviceId") && !std::exchange(deviceIdRedrawn, true)) {
    engine::LogWarning("The server refused the device id ({}); a new one is drawn.", error.message);
    platform::ForgetDeviceId();
    return stateMachine.SetState(&LOGINWITHDEVICEID);
  }
  Disconnect(error);
}

void PlayFabAuthAgent::HandleLinkDeviceError(const ServiceError& error) {
  engine::LogInfo("LinkDeviceError: {0}", error.message);
}

void PlayFabAuthAgent::HandleUnlinkDeviceError(const ServiceError& error) {
  engine::LogInfo("UnlinkDeviceError: {0}", error.message);
}

// Each call grants one new drawing of the device id. The doubt about the account goes into the
// settings and not into a member, so it outlasts a failed attempt until a login succeeds.
void PlayFabAuthAgent::LoginToPlayFab() {
  deviceIdRedrawn = false;
  if (Settings().WasLost(CUSTOM_ID_KEY)) Settings().SetInt(platform::ACCOUNT_IN_DOUBT_KEY, 1);
  if (Settings().Has(CUSTOM_ID_KEY)) return stateMachine.SetState(&LOGINWITHTWITTER);
  stateMachine.SetState(&LOGINWITHDEVICEID);
}

// The false asks for no new account: an id the server does not know comes back as
// ACCOUNT_NOT_FOUND, and HandleCustomLoginError can turn to the device.
void PlayFabAuthAgent::LoginWithCustomID() {
  BackendClient().LoginWithCustomId(Settings().GetString(CUSTOM_ID_KEY), false,
                                    {this, [this](const Json& login) { HandleLoginResult(login, "CustomID"); },
                                     [this](const ServiceError& error) { HandleCustomLoginError(error); }});
}

// A refused id is deleted and the account marked as in doubt before the device logs in, because
// HandleLoginResult reads that mark. An id without an account stays stored, yet the device logs in
// as well. Any other error disconnects, so a passing trouble does not move the player to the
// device's account.
void PlayFabAuthAgent::HandleCustomLoginError(const ServiceError& error) {
  engine::LogDebug("Error code: {}", error.code);
  engine::LogDebug("CustomLoginError: {0}", error.message);
  if (RefusesValue(error, "customId")) {
    engine::LogWarning("The server refused the stored custom id ({}); the device logs in instead.", error.message);
    Settings().SetInt(platform::ACCOUNT_IN_DOUBT_KEY, 1);
    Settings().Delete(CUSTOM_ID_KEY);
    return stateMachine.SetState(&LOGINWITHDEVICEID);
  }
  error.code == ServiceError::ACCOUNT_NOT_FOUND ? stateMachine.SetState(&LOGINWITHDEVICEID) : Disconnect(error);
}

// On false the earlier session stays as it was. On true it is replaced as a whole, and PlayFabId
// names the new account from then on.
bool PlayFabAuthAgent::StartSession(const Json& login) {
  if (!login["accountId"].IsString()) return false;
  sessionData = {login["ticket"].AsString(), login["accountId"].AsString(),
                 engine::Use<engine::WallClock>().UtcMillis()};
  return true;
}

void PlayFabAuthAgent::HandleLoginResult(const Json& login, std::string_view means) {
  if (!StartSession(login)) return Disconnect({.message = "the login names no account"});
  engine::LogDebug("Logueado a PlayFab con {}", means);
  // The mark is dropped whichever way the doubt is settled. A missing newAccount, or one that is
  // no boolean, counts as an old account and leaves no notice.
  if (Settings().GetInt(platform::ACCOUNT_IN_DOUBT_KEY) != 0) {
    // A new account after a damaged custom id means the old one is out of reach; any other, that the link held.
    if (login["newAccount"].IsBool() && login["newAccount"].AsBool()) {
      Settings().SetInt(platform::ACCOUNT_LOST_NOTICE_KEY, 1);
    }
    Settings().Delete(platform::ACCOUNT_IN_DOUBT_KEY);
  }
  // Whole seconds are enough for the text, and the division drops the rest: 90061999 ms become
  // 90061 s, which is 01:01:01 UTC on the day after the epoch.
  const std::time_t seconds = sessionData->currentLoginTime / 1000;
  Settings().SetString(PlayFabId() + "_lastLoginTime", fmt::format("{:%F %T}", fmt::gmtime(seconds)));
  stateMachine.SetState(&LOGGED);
}

// The error is stored first because DisconnectedState raises it as soon as it is entered.
void PlayFabAuthAgent::Disconnect(const ServiceError& error) {
  authError = error;
  stateMachine.SetState(&DISCONNECTED);
}

// A script that fails to run makes the whole login fail, although the session data is already set
// by then.
void PlayFabAuthAgent::RunLoginScript() {
  BackendClient().ExecuteScript("OnLogin", Json::Object({{"version", Game::BUILD_NUMBER}}),
                                {this, [this](const Json& answer) { OnLoginCloudScriptExecuted(answer); },
                                 [this](const ServiceError& error) {
                                   CloudScriptErrorHandler(error);
                                   Disconnect(error);
                                 }});
}

// The result is a string that itself holds JSON, hence the second parse. The mission is set before
// completion is raised, because PlayFabBackend builds its statistics request from it.
void PlayFabAuthAgent::OnLoginCloudScriptExecuted(const Json& answer) {
  try {
    DailyMissionInfo info;
    engine::ReadValue(info, Json::Parse(ScriptResult(answer).AsString()));
    // The script calls a mission new only at the login that draws it. A connection that failed after that login and
    // is tried again must not lose the news before the popup has shown it.
    const DailyMission& held = Tarvelon::Player()->CurrentDailyMission();
    // Type and deadline together tell whether it is the same mission. One of the same type with
    // another deadline is a different mission and keeps the flag that the script gave.
    if (held.IsNew() && held.Type() == info.Type && held.Deadline() == info.Deadline) info.IsNew = true;
    Tarvelon::Player()->SetCurrentDailyMission(DailyMission(std::move(info)));
  } catch (const engine::ContentError& error) {
    engine::LogError("OnLogin gave no daily mission: {}", error.what());
    return Disconnect({.message = error.what()});
  }
  PlayFabAuthComplete.Raise();
}

void PlayFabAuthAgent::LinkTwitchCustomID(const std::string& twitchHandle, Callback success, Callback failed) {
  BackendClient().AddGenericId(STREAMING_ID_SERVICE, twitchHandle,
                               {this,
                                [success](const Json& result) {
                                  engine::LogInfo("Added Twitch Custom Id! {}", result.Dump());
                                  if (success) success();
                                },
                                [failed](const ServiceError& error) {
                                  engine::LogInfo("Error Linking Twitch Custom Id = {}", error.message);
                                  if (failed) failed();
                                }});
}

// The handle is kept in a member because later replies read it. An account without a custom id
// gets linked, one that has this id only needs the local key, and one with another id is left
// alone.
void PlayFabAuthAgent::LinkTwitterCustomID(const std::string& handle) {
  twitterHandle = handle;
  BackendClient().GetAccountInfo(handle, {this, [this](const Json& account) {
                                            if (!account.At("hasCustomId").AsBool()) {
                                              LinkCustomID();
                                            } else if (account.At("customIdMatches").AsBool()) {
                                              Settings().SetString(CUSTOM_ID_KEY, twitterHandle);
                                            } else {
                                              engine::LogInfo("Account can only have one twitter account linked");
                                            }
                                          }});
}

// The key is stored only after the server has accepted the link, so a refused id is not used at
// the next login. An id that another account holds leads to a merge.
void PlayFabAuthAgent::LinkCustomID() {
  const auto linked = [this](const Json&) {
    Settings().SetString(CUSTOM_ID_KEY, twitterHandle);
    BackendClient().AddGenericId(HANDLE_ID_SERVICE, twitterHandle, {});
  };
  const auto notLinked = [this](const ServiceError& error) {
    if (error.code == ServiceError::ID_TAKEN) MergeAccounts(twitterHandle);
  };
  BackendClient().LinkCustomId(twitterHandle, {this, linked, notLinked});
}

void PlayFabAuthAgent::MergeAccounts(const std::string& handle) {
  const auto failed = [](const ServiceError&) { engine::LogInfo("Merge Failed, try again later"); };
  const auto merged = [this, failed](const Json& answer) {
    // Moving the device after a refused merge would leave its old account out of reach.
    ScriptResult(answer);
    answer["error"].IsNull() ? playFabDeviceAuthProvider->LinkDeviceToPlayFabAccount(true) : failed({});
  };
  // The session is copied when the lambda is made, since StartSession overwrites it. Say the
  // device plays on account A and the handle belongs to B: after this login PlayFabId gives B, the
  // primary, while the copy still holds A and its ticket.
  const auto loggedIn = [=, this, secondary = sessionData.value_or(PlayFabSessionData())](const Json& login) {
    if (!StartSession(login)) return failed({});
    // The old ticket proves that the secondary account is ours to give away.
    const Json args = Json::Object({{"primaryPlayFabId", PlayFabId()},
                                    {"secondaryPlayFabId", secondary.playFabID},
                                    {"customId", handle},
                                    {"secondaryTicket", secondary.sessionTicket}});
    BackendClient().ExecuteScript("MergeAccounts", args, {this, merged, CloudScriptErrorHandler});
  };
  BackendClient().LoginWithCustomId(handle, false, {this, loggedIn, failed});
}

// Only the local key goes. The current session continues, and the next LoginToPlayFab uses the
// device.
void PlayFabAuthAgent::DisconnectFromTwitter() {
  Settings().Delete(CUSTOM_ID_KEY);
}

}  // namespace TarvelonRunner
