#include "server/server.h"

#include <csignal>
#include <iostream>

#include "server/backend/accounts.h"
#include "server/backend/scripts/scripts.h"
#include "server/backend/startup_data.h"
#include "server/games/games_platform.h"
#include "server/http/listener.h"
#include "server/store/database_lock.h"
#include "server/store/schema.h"
#include "server/streaming/streaming_service.h"
#include "server/streaming/watch_pages.h"

namespace server {
namespace {

// A household's devices, and a game installed again now and then. A script that makes accounts gets a few an hour.
constexpr int NEW_ACCOUNTS_AT_ONCE = 10;
constexpr Milliseconds NEW_ACCOUNT_INTERVAL = 6 * MINUTE;

Milliseconds SystemTime() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FillInDefaults(Options& options) {
  if (options.shareFolder.empty()) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    options.shareFolder = program.parent_path().parent_path() / "share" / "tarvelon";
  }
  if (!options.clock) options.clock = SystemTime;
  if (!options.seed) options.seed = std::random_device()();
  if (!options.log) options.log = [](const std::string& line) { std::cerr << "server: " + line + "\n"; };
}

}  // namespace

struct Server::Parts {
  explicit Parts(const Options& options)
      : title(Title::Load(options.shareFolder / "title", options.titlePatch)),
        lock(options.database),
        database(options.database),
        dice(*options.seed),
        newAccounts(NEW_ACCOUNTS_AT_ONCE, NEW_ACCOUNT_INTERVAL),
        services{database, title, dice, options.clock, newAccounts},
        router(options.log),
        streaming(router, database, options.clock, title.threatKinds),
        log(options.log) {
    UpgradeSchema(database);
    streaming.Restore();
    AddAccountRoutes(router, services);
    AddStartupDataRoutes(router, services);
    AddScriptRoute(router, services);
    AddGamesPlatformRoutes(router, services);
    AddWatchPages(router, options.shareFolder / "watch");
    listener.emplace(options, router);
  }

  Title title;
  DatabaseLock lock;
  Database database;
  Dice dice;
  RateLimit newAccounts;
  Services services;
  Router router;
  StreamingService streaming;
  std::function<void(const std::string&)> log;
  std::optional<Listener> listener;  // last, so that its threads have stopped before the rest goes
};

Server::Server(Options options) {
  // A write past the process's file-size limit would end it without a word. Ignored, the signal leaves the write to
  // fail, and the failure is reported like any other that the disk gives.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    FillInDefaults(options);
    parts = std::make_unique<Parts>(options);
  } catch (const DatabaseError& error) {
    throw StartError(options.database.string() + ": " + error.what());
  } catch (const std::filesystem::filesystem_error& error) {
    throw StartError(error.what());
  }
}

Server::~Server() {
  parts->listener.reset();
  try {
    parts->streaming.Save();
  } catch (const DatabaseError& error) {
    parts->log(std::string("The streamers' channels were not kept: ") + error.what());
  }
}

const std::string& Server::Url() const {
  return parts->listener->Url();
}

Response Server::Handle(const Request& request) {
  return parts->router.Handle(request);
}

}  // namespace server
