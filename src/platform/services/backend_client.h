#pragma once

#include <string>
#include <vector>

#include "platform/services/server_session.h"

namespace platform {

/// The requests of the back end, whose answers docs/protocol.md describes. All but the logins act for the account
/// that logged in last.
class BackendClient {
 public:
  void LoginWithDeviceId(const std::string& deviceId, bool createAccount, Reply reply);
  void LoginWithCustomId(const std::string& customId, bool createAccount, Reply reply);
  /// The server keeps only a hash of a custom id, so it says whether the account's is this one.
  void GetAccountInfo(const std::string& customId, Reply reply);
  void LinkDeviceId(const std::string& deviceId, bool forceLink, Reply reply);
  void UnlinkDeviceId(const std::string& deviceId, Reply reply);
  void LinkCustomId(const std::string& customId, Reply reply);
  void UnlinkCustomId(const std::string& customId, Reply reply);
  void AddGenericId(const std::string& service, const std::string& userId, Reply reply);
  void FindByGenericId(const std::string& service, const std::string& userId, Reply reply);
  void RegisterPushToken(const std::string& token, Reply reply);

  void GetTitleData(Reply reply);
  void GetCatalogItems(const std::string& catalogVersion, Reply reply);
  void GetReadOnlyData(Reply reply);
  void GetStatistics(const std::vector<std::string>& names, Reply reply);
  void GetInventory(Reply reply);

  /// Scripts run in the order of these calls.
  void ExecuteScript(const std::string& name, engine::Json args, Reply reply);

  std::string titleId;
  ServerSession session;
};

}  // namespace platform
