/*
 * Wraps handlers as POST routes: the body is parsed, a transaction opened, a Call built from the
 * shared services, and the handler's answer returned after the commit.
 */
#include "server/backend/call.h"

#include "server/backend/accounts.h"
#include "server/common/address.h"

namespace server {
namespace {

template <typename Handler>
void AddTransaction(Router& router, const Services& services, const std::string& path, Handler handler) {
  // The route keeps a reference to the services, so they must outlive the router.
  router.AddJson("POST", path, [&services, handler](const Request& request) {
    const Json body = Arguments::Parse(request.body);
    Transaction transaction(services.database);
    Call call{services.database,         services.title,  services.dice,
              services.clock(),          Arguments(body), services.newAccounts,
              AddressGroup(request.peer)};
    Json answer = handler(call, request);
    // A handler that throws never gets here, so its writes are not committed.
    transaction.Commit();
    return answer;
  });
}

}  // namespace

void AddOpenRoute(Router& router, const Services& services, const std::string& path, Json (*handler)(Call&)) {
  AddTransaction(router, services, path, [handler](Call& call, const Request&) { return handler(call); });
}

void AddPlayerRoute(Router& router, const Services& services, const std::string& path, Json (*handler)(PlayerCall&)) {
  AddTransaction(router, services, path, [handler](Call& call, const Request& request) {
    // Authenticate runs inside the same transaction, so a ticket's renewal is committed together
    // with the handler's writes.
    PlayerCall playerCall{call, Authenticate(call, request.ticket)};
    return handler(playerCall);
  });
}

}  // namespace server
