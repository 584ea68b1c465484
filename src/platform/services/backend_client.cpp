/*
 * Turns each call into a path and a JSON body, and hands them with the reply to the session, which
 * posts them. The two logins send no ticket and store the one in the answer. The other requests
 * carry the ticket held at the moment of the call, so one made before a login has answered does
 * not act for the new account. `titleId` must be set before a login, which copies it into the
 * body. Scripts alone wait in the session's line; the other requests are posted at once, and
 * nothing here fixes the order of their answers.
 */
#include "platform/services/backend_client.h"

#include "engine/core/services.h"
#include "platform/device.h"

namespace platform {

using engine::Json;

namespace {

// What a device login and a device link have in common; each adds its own fields to the result.
Json DescribeDevice(const std::string& deviceId) {
  const Device& device = engine::Use<Device>();
  return Json::Object({{"deviceId", deviceId}, {"deviceModel", device.model}, {"os", device.operatingSystem}});
}

}  // namespace

// The ticket is stored before the reply's handler runs, so that handler can already send requests
// for the account.
void BackendClient::LoginWithDeviceId(const std::string& deviceId, bool createAccount, Reply reply) {
  Json body = DescribeDevice(deviceId);
  body.Set("titleId", titleId);
  body.Set("createAccount", createAccount);
  session.SignIn("/client/login/device", body, reply);
}

void BackendClient::LoginWithCustomId(const std::string& customId, bool createAccount, Reply reply) {
  session.SignIn("/client/login/custom",
                 Json::Object({{"titleId", titleId}, {"customId", customId}, {"createAccount", createAccount}}), reply);
}

void BackendClient::GetAccountInfo(const std::string& customId, Reply reply) {
  session.Send("/client/account", Json::Object({{"customId", customId}}), reply);
}

void BackendClient::LinkDeviceId(const std::string& deviceId, bool forceLink, Reply reply) {
  Json body = DescribeDevice(deviceId);
  body.Set("forceLink", forceLink);
  session.Send("/client/link/device", body, reply);
}

void BackendClient::UnlinkDeviceId(const std::string& deviceId, Reply reply) {
  session.Send("/client/unlink/device", Json::Object({{"deviceId", deviceId}}), reply);
}

void BackendClient::LinkCustomId(const std::string& customId, Reply reply) {
  session.Send("/client/link/custom", Json::Object({{"customId", customId}}), reply);
}

void BackendClient::UnlinkCustomId(const std::string& customId, Reply reply) {
  session.Send("/client/unlink/custom", Json::Object({{"customId", customId}}), reply);
}

void BackendClient::AddGenericId(const std::string& service, const std::string& userId, Reply reply) {
  session.Send("/client/link/generic", Json::Object({{"service", service}, {"userId", userId}}), reply);
}

void BackendClient::FindByGenericId(const std::string& service, const std::string& userId, Reply reply) {
  session.Send("/client/lookup/generic", Json::Object({{"service", service}, {"userId", userId}}), reply);
}

void BackendClient::RegisterPushToken(const std::string& token, Reply reply) {
  session.Send("/client/push/register", Json::Object({{"token", token}}), reply);
}

void BackendClient::GetTitleData(Reply reply) {
  session.Send("/client/titleData", Json::Object(), reply);
}

void BackendClient::GetCatalogItems(const std::string& catalogVersion, Reply reply) {
  session.Send("/client/catalog", Json::Object({{"catalogVersion", catalogVersion}}), reply);
}

void BackendClient::GetReadOnlyData(Reply reply) {
  session.Send("/client/readOnlyData", Json::Object(), reply);
}

void BackendClient::GetStatistics(const std::vector<std::string>& names, Reply reply) {
  session.Send("/client/statistics", Json::Object({{"names", Json::Array({names.begin(), names.end()})}}), reply);
}

void BackendClient::GetInventory(Reply reply) {
  session.Send("/client/inventory", Json::Object(), reply);
}

// A script is posted once the one before it was answered or has failed, but with the ticket held
// at this call. A login in between does not move it to the other account.
void BackendClient::ExecuteScript(const std::string& name, Json args, Reply reply) {
  // Null `args` go out as an empty object, so a caller without arguments still sends the field.
  session.SendInOrder("/client/script", Json::Object({{"name", name}, {"args", args.IsNull() ? Json::Object() : args}}),
                      reply);
}

}  // namespace platform
