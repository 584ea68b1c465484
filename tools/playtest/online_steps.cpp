/*
 * Adds the steps and keys for what lies around the game: failing services, screens, viewers of the
 * player's channel, the server's own count of the coins, and the audit. Most of them set, call or
 * read the platform services directly. The viewer and coin requests go out through Http and are
 * drained here, so a step or key has its answer before it returns or gives up. The viewers' pages
 * are kept between steps, shared by the step that joins and the key that reads.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/input.h"
#include "foundation/tarvelon.h"
#include "online/backend.h"
#include "online/social/leaderboard_manager.h"
#include "online/streaming/twitch.h"
#include "platform/http.h"
#include "platform/services/advert_client.h"
#include "platform/services/analytics_client.h"
#include "platform/services/app_store.h"
#include "platform/services/backend_client.h"
#include "platform/services/games_platform.h"
#include "platform/services/notification_center.h"
#include "platform/services/share_sheet.h"
#include "platform/services/streaming_account.h"
#include "playtest/scenario.h"

namespace playtest {
namespace {

using namespace TarvelonRunner;
using namespace platform;
using engine::Json;
using engine::Use;

constexpr float ANSWER_TIME = 5;  // real seconds
// Each request gives up by itself well before this.
constexpr float UNTIL_ANSWERED = 600;  // real seconds

// The result refers into the table, so the caller has to use it before the table goes. An unknown
// name fails with a list of the names that would do.
template <class Table>
auto& Choose(const Table& table, const std::string& name) {
  if (table.contains(name)) return table.at(name);
  std::string names;
  for (const auto& entry : table) names += " " + entry.first;
  throw Failure("expected one of" + names);
}

// The map holds pointers, so the reference returned is to the service's own flag and does not
// depend on the map, which ends here.
bool& FailureSwitch(const std::string& service) {
  const std::map<std::string, bool*> switches{
      {"advert-load", &Use<AdvertClient>().failsToLoad},
      {"advert-show", &Use<AdvertClient>().failsToShow},
      {"analytics", &Use<AnalyticsClient>().fails},
      {"games-platform", &Use<GamesPlatform>().fails},
      {"notifications", &Use<NotificationCenter>().fails},
      {"share", &Use<ShareSheet>().fails},
      {"store", &Use<AppStore>().fails},
      {"streaming", &Use<StreamingAccount>().fails},
  };
  return *Choose(switches, service);
}

void OpenScreen(const std::string& name) {
  const std::map<std::string, void (*)()> screens{
      {"achievements", [] { Tarvelon::Backend()->ShowAchievementsUI(); }},
      {"leaderboard", [] { Tarvelon::Leaderboard()->ShowGlobalLeaderboard(); }},
      {"store", [] { Tarvelon::Backend()->OpenStore(); }},
      {"video", [] { Tarvelon::Backend()->ShowRewardedVideoAd(); }},
      {"interstitial", [] { Tarvelon::Backend()->ShowEndScreenInterstitial(); }},
      {"streaming", [] { Tarvelon::Backend()->ConnectToTwitch({}); }},
  };
  Choose(screens, name)();
}

/// A viewer's page, kept open across restarts of the game: where it was opened, and the token that it was given.
struct ViewerPage {
  std::string server;
  Json token;
};

/// What the viewers' page would ask about the player's channel.
Json AskAsViewer(const ViewerPage& page, const char* action, Json body) {
  body.Set("channel", Twitch::GetDisplayName());
  // Left out when joining, since joining is what gives the page its token.
  if (!page.token.IsNull()) body.Set("token", page.token);
  Http& http = Use<Http>();
  // What the game asked in its last frame reaches the server first, as a page sees what the game did only once the
  // server knows it: a viewer votes once the game has opened the vote.
  http.Drain(UNTIL_ANSWERED);
  const engine::Tracked asking;
  // The callback writes to this local, so the function must not return before the answer is in;
  // the loop below sees to that.
  std::optional<HttpResponse> response;
  http.Send({page.server + "/viewer/" + action, body.Dump(), {"Content-Type: application/json"}}, asking,
            [&](const HttpResponse& answer) { response = answer; });
  while (!response) http.Drain(UNTIL_ANSWERED);
  if (!response->IsSuccess()) {
    throw Failure("the viewer's page at " + page.server + " was refused: " + response->error + response->body);
  }
  return Json::Parse(response->body);
}

// The callback fills `coins` while Drain runs; with no answer within ANSWER_TIME it stays null.
Json ServerCoins() {
  const engine::Tracked asking;
  Json coins;
  // Behind the scripts that are still on their way.
  Use<BackendClient>().session.SendInOrder("/client/inventory", Json::Object(),
                                           {&asking, [&](const Json& answer) { coins = answer["currencies"]["TC"]; }});
  Use<Http>().Drain(ANSWER_TIME);
  return coins;
}

// Reads the file anew on each call, one JSON object to a line. Without a file there are no lines
// and the list is empty. Repeated events are kept, so the key counts them all.
std::vector<std::string> AnalyticsEvents(const std::string& start) {
  std::vector<std::string> events;
  std::ifstream file(Use<AnalyticsClient>().File());
  for (std::string line; std::getline(file, line);) {
    const std::string event = Json::Parse(line).At("event").AsString();
    if (event.starts_with(start)) events.push_back(event);
  }
  return events;
}

}  // namespace

void AddOnlineSteps(Scenario& scenario) {
  Driver& driver = scenario.driver;
  using Args = const Arguments&;
  scenario.AddStep("fail SERVICE on|off", [&](Args args) {
    driver.Game();
    // The map is a temporary that lasts to the end of the statement, long enough for the chosen
    // bool to be copied.
    FailureSwitch(args.Text(0)) = Choose(std::map<std::string, bool>{{"on", true}, {"off", false}}, args.Text(1));
  });
  scenario.AddStep("open SCREEN", [](Args args) { OpenScreen(args.Text(0)); });
  scenario.AddStep("type TEXT", [&](Args args) {
    driver.Game();
    Use<engine::Input>().ReportText(args.Text(0));
    driver.Frame();
  });
  // Held by both the step and the key, whose lambdas outlive this function.
  auto pages = std::make_shared<std::map<std::string, ViewerPage>>();
  scenario.AddStep("viewer NAME THREAT|yes|no", [&, pages](Args args) {
    const std::string& deed = args.Text(1);
    ViewerPage& page = (*pages)[args.Text(0)];
    // Joins on the first mention of a name. If joining fails, the token stays null and the next
    // step for that name tries again; once joined, the page keeps the server it joined.
    if (page.token.IsNull()) {
      page.server = driver.ServerUrl();
      page.token = AskAsViewer(page, "join", Json::Object({{"name", args.Text(0)}})).At("token");
    }
    // `yes` sends respawn as true and `no` as false; another word goes out as the type of a
    // threat.
    if (deed == "yes" || deed == "no") {
      AskAsViewer(page, "vote", Json::Object({{"respawn", deed == "yes"}}));
    } else {
      AskAsViewer(page, "threat", Json::Object({{"type", deed}}));
    }
  });

  scenario.AddStep("audit", [&](Args) {
    std::string faults;
    for (const std::string& fault : driver.Faults().Audit(driver.Deeds()))
      faults += (faults.empty() ? "" : "; ") + fault;
    if (!faults.empty()) throw Failure(faults);
  });

  scenario.AddKey("viewer:", [pages](auto& name) {
    // Uses find, not [], so that asking after an unknown viewer makes no page.
    const auto page = pages->find(name);
    if (page == pages->end() || page->second.token.IsNull()) return Json("none");
    const Json view = AskAsViewer(page->second, "state", Json::Object());
    return view.At("viewer").IsNull() ? Json("none") : view.At("viewer").At("name");
  });
  scenario.AddKey("serverCoins", [](auto&) { return ServerCoins(); });
  // An object of counts by kind, such as 2 for late and 1 for refused; a kind not drawn so far is
  // absent.
  scenario.AddKey("spoiled", [&](auto&) {
    Json kinds = Json::Object();
    for (const auto& [kind, count] : driver.Faults().Spoiled()) kinds.Set(kind, count);
    return kinds;
  });
  scenario.AddKey("signedIn", [](auto&) { return Use<GamesPlatform>().IsAuthenticated(); });
  scenario.AddKey("advert", [](auto&) { return Use<AdvertClient>().Playing() != nullptr; });
  scenario.AddKey("reminders", [](auto&) { return Use<NotificationCenter>().Pending().size(); });
  scenario.AddKey("inBackground", [&](auto&) { return driver.Game().InBackground(); });
  scenario.AddKey("analytics:", [](auto& start) { return AnalyticsEvents(start).size(); });
}

}  // namespace playtest
