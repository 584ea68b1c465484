/*
 * Tests what happens to the server and its data when it starts, is killed, or meets a database or
 * disk it cannot use. Complaint tries a further server inside the test process and returns why it
 * failed, while ServerProcess and FirstWords run the real program through a shell. Tests that open
 * the database with SQLite themselves, or write over it, end the fixture's server first by
 * `running.reset()`.
 */
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <set>
#include <thread>

#include "server/harness.h"

namespace server::test {
namespace {

using testing::HasSubstr;

class Lifecycle : public ServerTest {
 protected:
  /// Why a further server does not start.
  static std::string Complaint(const Options& options) {
    // The server ends again at once; an empty string means that it could start.
    try {
      const Server further(options);
      return "";
    } catch (const StartError& error) {
      return error.what();
    }
  }
};

/// The real program in a process of its own, killed outright at the end.
class ServerProcess {
 public:
  // The shell prints its process id and then becomes the server by `exec`, so `id` is the server's
  // own and Kill reaches it directly. With port 0 the system picks a free port, which is read back
  // from the line that the server prints.
  explicit ServerProcess(const std::filesystem::path& database)
      : output(
            popen(("echo $$; exec '" SERVER_PROGRAM "' --listen 127.0.0.1:0 --db '" + database.string() + "'").c_str(),
                  "r")) {
    char address[100];
    if (fscanf(output, "%d listening on %99s", &id, address) != 2)
      throw std::runtime_error("The server did not start.");
    url = address;
  }
  ~ServerProcess() {
    // pclose waits for the process, so it has to be killed first. Killing twice does no harm:
    // until pclose collects the process, its id cannot pass to another.
    Kill();
    pclose(output);
  }
  void Kill() const { kill(id, SIGKILL); }

  std::string url;

 private:
  FILE* output;
  pid_t id = 0;
};

/// The first line that the real program writes, which is "listening on URL" if it starts; it is stopped then.
std::string FirstWords(const std::filesystem::path& database) {
  FILE* output =
      popen(("timeout 5 '" SERVER_PROGRAM "' --listen 127.0.0.1:0 --db '" + database.string() + "' 2>&1").c_str(), "r");
  char line[512] = "";
  if (!fgets(line, sizeof line, output)) line[0] = 0;
  pclose(output);
  return line;
}

TEST_F(Lifecycle, EveryAnsweredChangeSurvivesAKillDuringWrites) {
  constexpr int WRITERS = 4;
  running.reset();
  std::atomic<int> answered = 0;
  for (int kills = 0; kills < 4; ++kills) {
    const ServerProcess process(options.database);
    const Client player = Client{process.url}.LogIn("device");
    const int coins = player.Coins();
    // Every answered run gave one coin, so `answered` is the least that may be stored. Each of the
    // 4 writers can have had one more request written whose answer the kill cut off: with 25
    // answered, 25 to 29 coins are right.
    EXPECT_GE(coins, answered);
    EXPECT_LE(coins, answered + WRITERS);  // those that were written but not answered
    // A run adds its coin and its count together; a change stored by halves would set the two
    // apart.
    EXPECT_EQ(player.Post("/client/statistics", {{"names", {"historicRuns"}}}).json["statistics"][0]["value"], coins);

    // Counting goes on from what is stored, or the unanswered requests of earlier rounds would add
    // up and pass the bound of 4.
    answered = coins;
    InParallel(WRITERS, [&](int) {
      while (player.Call("OnPushGameResults", {{"tweetCoins", 1}, {"highScore", 5}}).status == 200) {
        // Each value of the atomic counter is seen by one thread, so just one kills the server.
        // The others leave the loop when their next call gets no answer and so status 0.
        if (++answered == coins + 25) process.Kill();
      }
    });
    ASSERT_GE(answered, coins + 25);
  }
}

TEST_F(Lifecycle, WhatPreventsAStartIsNamed) {
  EXPECT_THAT(Complaint(options), HasSubstr("another copy"));
  std::filesystem::create_hard_link(options.database, folder / "hard-link.db");
  std::filesystem::create_symlink(options.database, folder / "symbolic-link.db");
  for (const char* other : {"hard-link.db", "symbolic-link.db", "./hard-link.db"}) {
    EXPECT_THAT(Complaint({.database = folder / other}), HasSubstr("another copy")) << other;
  }
  EXPECT_THAT(FirstWords(folder / "hard-link.db"), HasSubstr("another copy"));
  const int port = std::stoi(running->Url().substr(running->Url().rfind(':') + 1));
  EXPECT_THAT(Complaint({.port = port}), HasSubstr("Cannot listen"));
  EXPECT_THAT(Complaint({.database = options.database / "below-a-file.db"}), HasSubstr("cannot be written"));
  EXPECT_THAT(Complaint({.certificate = "none.pem", .privateKey = "none.key"}), HasSubstr("none.pem"));
  EXPECT_THAT(Complaint({.shareFolder = folder}), HasSubstr("settings.json"));
  // Named at the line of the value that the patch spoils.
  EXPECT_THAT(Complaint({.titlePatch = R"({"rewards": {"chest": {"min": 9, "max": 1}}})"}),
              ::testing::MatchesRegex(R"(.*rewards\.json:[0-9]+: "chest" has its min above its max.*)"));

  running.reset();
  sqlite3* connection = nullptr;
  sqlite3_open(options.database.c_str(), &connection);
  sqlite3_exec(connection, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(connection);
  EXPECT_THAT(Complaint(options), HasSubstr("later version"));

  // Tables changed by hand, of the version that this server writes.
  const std::pair<const char*, const char*> CHANGES[] = {
      {"DROP TABLE victims", "not this game's"},
      {"ALTER TABLE counters RENAME COLUMN value TO amount", "not this game's"},
      {"DROP INDEX counters_by_value", "not this game's"},
      {"CREATE TABLE notes (text TEXT)", "not this game's"},
      {"CREATE INDEX accounts_by_character ON accounts (current_character)", "not this game's"},
      {"CREATE VIEW coins AS SELECT * FROM counters", "not this game's"},
      {"CREATE TRIGGER gift AFTER INSERT ON accounts BEGIN UPDATE sequences SET next = 0; END", "not this game's"},
      {"ANALYZE", ""},
  };
  const std::filesystem::path sound = folder / "sound.db";
  // The file still has version 99, so it is replaced by a fresh one. Each change is then made to a
  // new copy of that, and a complaint has this one change as its cause.
  std::filesystem::remove(options.database);
  Start();
  running.reset();
  std::filesystem::copy_file(options.database, sound);
  for (const auto& [change, complaint] : CHANGES) {
    std::filesystem::copy_file(sound, options.database, std::filesystem::copy_options::overwrite_existing);
    sqlite3_open(options.database.c_str(), &connection);
    sqlite3_exec(connection, change, nullptr, nullptr, nullptr);
    sqlite3_close(connection);
    const std::string said = Complaint(options);
    // ANALYZE has an empty complaint: SQLite's own statistics tables must not count as foreign.
    // HasSubstr of an empty string matches anything, so this line is what checks that the server
    // starts.
    EXPECT_EQ(said.empty(), !*complaint) << change;
    EXPECT_THAT(said, HasSubstr(complaint)) << change;
  }
}

/// Every counter of every account, and each account's daily mission, as "account name value".
std::multiset<std::string> Stored(const std::filesystem::path& database, std::int64_t* version = nullptr) {
  sqlite3* connection = nullptr;
  sqlite3_open(database.c_str(), &connection);
  std::multiset<std::string> rows;
  const auto collect = [](void* into, int, char** values, char**) {
    static_cast<std::multiset<std::string>*>(into)->insert(std::string(values[0]) + " " + values[1] + " " + values[2]);
    return 0;
  };
  sqlite3_exec(connection, "SELECT account, name, value FROM counters", collect, &rows, nullptr);
  sqlite3_exec(connection, "SELECT account, type, objective FROM daily_missions", collect, &rows, nullptr);
  const auto read = [](void* into, int, char** values, char**) {
    *static_cast<std::int64_t*>(into) = std::stoll(values[0]);
    return 0;
  };
  if (version) sqlite3_exec(connection, "PRAGMA user_version", read, version, nullptr);
  sqlite3_close(connection);
  return rows;
}

TEST_F(Lifecycle, ADatabaseOfTheOldMetresIsConvertedOnce) {
  // Version 1 had the same tables but for the reported runs and the kept channels; its distances were in metres six
  // times as long.
  const Client runner = Player("runner");
  // Runs of 100 and 41 give a best of 100, a sum of 141 and an average of 70, cut from 70.5.
  runner.FinishRun(3, 100);
  runner.FinishRun(4, 41);
  const Client walker = Player("walker");
  walker.FinishRun(2, 7);
  running.reset();
  std::int64_t latest = 0;
  Stored(options.database, &latest);
  sqlite3* connection = nullptr;
  sqlite3_open(options.database.c_str(), &connection);
  const std::string runnerId = "'" + runner.accountId + "'", walkerId = "'" + walker.accountId + "'";
  const std::string deadline = std::to_string(NOON + HOUR);
  // Gives the runner a mission measured in distance and the walker one that is not, both with
  // progress 50, then drops the newer tables and sets the version back.
  const std::string setUp =
      "REPLACE INTO counters VALUES (" + runnerId + ", 'leaderboard:scoreGlobal', 90), (" + runnerId +
      ", 'dailyMissionProgress', 50), (" + walkerId + ", 'dailyMissionProgress', 50), (" + walkerId +
      ", 'mission:redhead', 3); REPLACE INTO daily_missions VALUES (" + runnerId + ", 'imOnFire', '', 150, 100, " +
      deadline + ", 0), (" + walkerId + ", 'sGreedy', '', 120, 100, " + deadline +
      ", 0); DROP TABLE reported_runs; DROP TABLE kept_channels; PRAGMA user_version = 1;";
  ASSERT_EQ(sqlite3_exec(connection, setUp.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  sqlite3_close(connection);
  const std::multiset<std::string> old = Stored(options.database);

  const auto row = [](const Client& client, const std::string& name, std::int64_t value) {
    return client.accountId + " " + name + " " + std::to_string(value);
  };
  // The expected rows are the old ones with each distance six times as large. Rows not named here,
  // such as the walker's progress of 50 and objective of 120, must stay as they were.
  std::multiset<std::string> converted = old;
  for (const auto& [client, name, value] :
       std::vector<std::tuple<Client, std::string, std::int64_t>>{{runner, "HighScore", 100},
                                                                  {runner, "accumulatedScore", 141},
                                                                  {runner, "historicAverageScore", 70},
                                                                  {runner, "leaderboard:scoreGlobal", 90},
                                                                  {runner, "dailyMissionProgress", 50},
                                                                  {runner, "imOnFire", 150},
                                                                  {walker, "HighScore", 7},
                                                                  {walker, "accumulatedScore", 7},
                                                                  {walker, "historicAverageScore", 7}}) {
    ASSERT_EQ(converted.erase(row(client, name, value)), 1u) << name;
    converted.insert(row(client, name, value * 6));
  }
  for (int start = 0; start < 2; ++start) {
    if (start == 0) {
      // Killed as soon as it reports its address, so the conversion must be stored by then. The
      // second start would make 100 into 3600 if it converted again.
      const ServerProcess program(options.database);
    } else {
      Start();
      running.reset();
    }
    std::int64_t version = 0;
    EXPECT_EQ(Stored(options.database, &version), converted);
    EXPECT_EQ(version, latest);
  }

  Start();
  const Json mission = Json::parse(Player("runner").Run("OnLogin", {{"version", 37}}).get<std::string>());
  EXPECT_EQ(mission["Progress"], "300");
  EXPECT_EQ(mission["Objective"], 900);
  EXPECT_EQ(Player("walker").Post("/client/statistics", {{"names", {"HighScore"}}}).json["statistics"][0]["value"], 42);
}

TEST_F(Lifecycle, ADamagedDatabaseIsReportedAndLeftAlone) {
  Player().FinishRun(5);
  running.reset();
  const auto size = std::filesystem::file_size(options.database);
  for (const int offset : {8192, 0}) {
    // Opened for reading and writing, the file is not cut short, and the temporary stream closes
    // before Complaint runs. The second pass also spoils the start of the file, where SQLite has
    // its header.
    std::fstream(options.database).seekp(offset) << std::string(4096, 'x');
    EXPECT_THAT(Complaint(options), HasSubstr("damaged"));
    EXPECT_EQ(std::filesystem::file_size(options.database), size);
  }
}

TEST_F(Lifecycle, AFileSizeLimitFailsTheRequestAndLosesNothing) {
  // With the signal's usual effect, the first write past the limit would end this process.
  std::signal(SIGXFSZ, SIG_DFL);
  options.log = [](const std::string&) {};
  Start();
  const Client player = Player();
  player.FinishRun(5);

  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit drops to 0; with the hard limit kept, the process may raise it again. It
  // binds the whole process, so the results are kept and checked after the usual limit is back.
  const rlimit full{0, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  const Reply reply = player.Call("OnClaimReward");
  const std::string complaint = Complaint({.database = folder / "new.db"});
  setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_EQ(reply.status, 503);
  EXPECT_THAT(reply.text, HasSubstr("largest file allowed"));
  EXPECT_THAT(complaint, HasSubstr("largest file allowed"));
  Start();
  // 5 coins from the run and 50 from this claim: the failed one added nothing.
  EXPECT_EQ(Player().Run("OnClaimReward")["newTweetCoinAmount"], 55);
}

TEST_F(Lifecycle, TheHookSpoilsRequestsAndAStallDoesNotHoldUpTheEnd) {
  Fault fault;
  std::atomic<bool> stalled = false;
  // Refers to locals of this test, so the server has to end before they do. Only scripts are
  // affected; signing in and reading the coins work as usual.
  options.requestHook = [&](const Request& request) {
    if (request.path != "/client/script") return Fault{};
    stalled = fault.stall.count() > 0;
    return fault;
  };
  Start();
  const Client player = Player();
  // The caller gets the same answer both times, but with `carryOut` the claim takes effect behind
  // it and its 50 coins are there.
  for (const bool carryOut : {false, true}) {
    fault = {.answer = Response{500, "nonsense"}, .carryOut = carryOut};
    EXPECT_EQ(player.Call("OnClaimReward").text, "nonsense");
    EXPECT_EQ(player.Coins(), carryOut ? 50 : 0);
  }

  fault = {.stall = std::chrono::hours(1)};
  const std::jthread caller([&] { player.Call("OnClaimReward"); });
  while (!stalled) std::this_thread::yield();
  // The request is held in its stall by now, and ending the server must not wait out the hour.
  // `caller` is joined after this, at the end of the test.
  running.reset();
}

}  // namespace
}  // namespace server::test
