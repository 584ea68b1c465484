/*
 * Serves one route through which a game runs a script by name. The script is looked up in the
 * tables of four families and gets a call like the request's own, but with the nested "args" as
 * its arguments. It works behind a database savepoint, so a refusal takes back its changes and
 * becomes the "error" of an ordinary answer. Other exceptions pass through.
 */
#include "server/backend/scripts/scripts.h"

#include "server/common/errors.h"

namespace server {
namespace {

const Script& FindScript(const std::string& name) {
  // The first match wins, so a name used in two families would hide the later one.
  for (const auto family : {RewardScripts(), CharacterScripts(), DailyMissionScripts(), ProfileScripts()}) {
    for (const Script& script : family) {
      if (script.name == name) return script;
    }
  }
  throw ApiError(errors::UNKNOWN_SCRIPT, "There is no script of that name.");
}

Json RunScript(PlayerCall& request) {
  const Script& script = FindScript(request.arguments.Text("name"));
  PlayerCall call{{request.database, request.title, request.dice, request.now, request.arguments.Object("args"),
                   request.newAccounts, request.network},
                  request.player};
  Json answer = {{"result", nullptr}, {"logs", Json::array()}, {"error", nullptr}};
  call.database.Run("SAVEPOINT script");
  try {
    // When the script refuses, this assignment never happens: "result" stays null and only "error"
    // is filled in.
    answer["result"] = script.run(call);
  } catch (const Refusal& refusal) {
    call.database.Run("ROLLBACK TO script");
    answer["error"] = {{"name", refusal.name}, {"message", refusal.what()}};
  }
  return answer;
}

}  // namespace

void AddScriptRoute(Router& router, const Services& services) {
  AddPlayerRoute(router, services, "/client/script", RunScript);
}

}  // namespace server
