#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/state_machine.h"
#include "online/backend/play_fab_auth_provider.h"

namespace TarvelonRunner {

/// One successful login. It is held in memory only.
struct PlayFabSessionData {
  std::string sessionTicket;
  std::string playFabID;
  std::int64_t currentLoginTime = 0;

  const std::string& PlayerPlayFabID() const { return playFabID; }
};

/// Signs the player in to the back end: by the stored custom id if there is one, else by the device. The login is
/// complete once the login script has given the daily mission.
class PlayFabAuthAgent : public engine::Tracked {
 public:
  using Callback = std::function<void()>;

  PlayFabAuthAgent();

  /// Starts from scratch, in any state. Ends in one of the two events.
  void LoginToPlayFab();
  engine::Event<> PlayFabAuthComplete;
  engine::Event<const platform::ServiceError&> PlayFabAuthError;

  /// The account of the last login.
  std::string PlayFabId() const { return sessionData ? sessionData->PlayerPlayFabID() : ""; }

  /// Lets other players credit this account by its streaming name. Either callback may be empty.
  void LinkTwitchCustomID(const std::string& twitchHandle, Callback success, Callback failed);

  /// Makes `handle` the account's custom id, merging this account into the one that has it already, if any.
  void LinkTwitterCustomID(const std::string& handle);
  void MergeAccounts(const std::string& handle);
  void DisconnectFromTwitter();

 private:
  /// The base of the login's states, which log as they are entered and left. Each does all its work on entry.
  class PlayFabAuthState : public State<PlayFabAuthAgent> {
   public:
    void Enter(PlayFabAuthAgent& agent) override;
    void Update(PlayFabAuthAgent&) override {}
    void Exit(PlayFabAuthAgent& agent) override;

   protected:
    explicit PlayFabAuthState(const char* name) : name(name) {}

   private:
    const char* name;
  };
  /// Logs in with the stored custom id.
  class LoginWithTwitterState : public PlayFabAuthState {
   public:
    LoginWithTwitterState() : PlayFabAuthState("LoginWithTwitterState") {}
    void Enter(PlayFabAuthAgent& agent) override;
  };
  /// Logs in with the device, making its account on the first login.
  class LoginWithDeviceIDState : public PlayFabAuthState {
   public:
    LoginWithDeviceIDState() : PlayFabAuthState("LoginWithDeviceIDState") {}
    void Enter(PlayFabAuthAgent& agent) override;
  };
  /// Runs the login script, whose answer completes the login.
  class LoggedState : public PlayFabAuthState {
   public:
    LoggedState() : PlayFabAuthState("LoggedState") {}
    void Enter(PlayFabAuthAgent& agent) override;
  };
  /// Reports the error of the login that failed.
  class DisconnectedState : public PlayFabAuthState {
   public:
    DisconnectedState() : PlayFabAuthState("DisconnectedState") {}
    void Enter(PlayFabAuthAgent& agent) override;
  };

  void LoginWithCustomID();
  void RunLoginScript();

  /// False when the answer names no account.
  bool StartSession(const engine::Json& login);
  void HandleLoginResult(const engine::Json& login, std::string_view means);
  // What the device's provider reports.
  void HandleDeviceLoginResult(const engine::Json& login);
  void HandleDeviceLoginError(const platform::ServiceError& error);
  static void HandleLinkDeviceError(const platform::ServiceError& error);
  static void HandleUnlinkDeviceError(const platform::ServiceError& error);
  void HandleCustomLoginError(const platform::ServiceError& error);
  void Disconnect(const platform::ServiceError& error);
  void OnLoginCloudScriptExecuted(const engine::Json& answer);
  void LinkCustomID();

  static LoginWithTwitterState LOGINWITHTWITTER;
  static LoginWithDeviceIDState LOGINWITHDEVICEID;
  static LoggedState LOGGED;
  static DisconnectedState DISCONNECTED;

  platform::ServiceError authError;
  std::optional<PlayFabSessionData> sessionData;
  std::unique_ptr<IPlayFabAuthProvider> playFabDeviceAuthProvider;
  DefaultStateMachine<PlayFabAuthAgent, PlayFabAuthState> stateMachine{this};
  std::string twitterHandle;
  /// The device id was drawn anew in this login, after the server refused the one before.
  bool deviceIdRedrawn = false;
};

}  // namespace TarvelonRunner
