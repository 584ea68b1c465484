#include "server/store/schema.h"

#include <iterator>
#include <string>
#include <vector>

#include "server/store/database.h"

namespace server {
namespace {

// Step N takes a database from version N to N + 1 and ends by saying so. Add steps; never edit one.
constexpr Sql STEPS[] = {R"(
  CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    current_character TEXT NOT NULL);

  CREATE TABLE credentials (
    kind TEXT NOT NULL,
    hash TEXT NOT NULL,
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    PRIMARY KEY (kind, hash));
  CREATE INDEX credentials_by_account ON credentials (account);

  CREATE TABLE tickets (
    hash TEXT PRIMARY KEY,
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    last_used INTEGER NOT NULL);
  CREATE INDEX tickets_by_account ON tickets (account);

  CREATE TABLE generic_ids (
    service TEXT NOT NULL,
    user_id TEXT NOT NULL,
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    PRIMARY KEY (service, user_id),
    UNIQUE (account, service));

  CREATE TABLE counters (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    name TEXT NOT NULL,
    value INTEGER NOT NULL CHECK (value >= 0),
    PRIMARY KEY (account, name));
  CREATE INDEX counters_by_value ON counters (name, value);

  CREATE TABLE characters (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    handle TEXT NOT NULL,
    trial_end INTEGER,
    PRIMARY KEY (account, handle));

  CREATE TABLE victims (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    service TEXT NOT NULL,
    name TEXT NOT NULL,
    PRIMARY KEY (account, service, name));

  CREATE TABLE daily_missions (
    account TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
    type TEXT NOT NULL,
    condition_value TEXT NOT NULL,
    objective INTEGER NOT NULL,
    reward INTEGER NOT NULL,
    deadline INTEGER NOT NULL,
    claimed INTEGER NOT NULL);

  CREATE TABLE push_tokens (
    account TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
    hash TEXT NOT NULL);

  CREATE TABLE sequences (
    name TEXT PRIMARY KEY,
    next INTEGER NOT NULL);
  INSERT INTO sequences VALUES ('start', 1), ('threat', 1);

  PRAGMA user_version = 1;
)",
                         // A metre became a sixth of what it was. The names and types are those of the game that
                         // wrote version 1; sums stop at the largest number that the game takes.
                         R"(
  UPDATE counters SET value = min(value * 6, 2000000000)
    WHERE name IN ('HighScore', 'historicAverageScore', 'accumulatedScore', 'leaderboard:scoreGlobal');
  UPDATE counters SET value = min(value * 6, 2000000000)
    WHERE name = 'dailyMissionProgress' AND account IN (
      SELECT account FROM daily_missions WHERE type IN ('goGoGo', 'imOnFire', 'hardKill', 'selfless'));
  UPDATE daily_missions SET objective = objective * 6 WHERE type IN ('goGoGo', 'imOnFire', 'hardKill', 'selfless');

  PRAGMA user_version = 2;
)",
                         R"(
  CREATE TABLE reported_runs (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    id TEXT NOT NULL,
    PRIMARY KEY (account, id));

  PRAGMA user_version = 3;
)",
                         R"(
  CREATE TABLE kept_channels (
    key TEXT PRIMARY KEY,
    record TEXT NOT NULL);

  PRAGMA user_version = 4;
)"};

/// Every table, index, trigger and view, as the statement that makes it, in order. SQLite's own tables, such as the
/// statistics that ANALYZE keeps, are left out.
std::vector<std::string> Schema(Database& database) {
  std::vector<std::string> statements;
  for (Rows rows = database.Query("SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                                  "ESCAPE '\\' ORDER BY sql");
       rows.Next();) {
    statements.push_back(rows.Text(0));
  }
  return statements;
}

}  // namespace

void UpgradeSchema(Database& database) {
  Transaction transaction(database);
  const std::int64_t version = database.FindInteger("PRAGMA user_version").value();
  if (version < 0 || version > std::ssize(STEPS)) {
    throw DatabaseError("The database was written by a later version of this program.");
  }
  for (std::int64_t step = version; step < std::ssize(STEPS); ++step) database.RunScript(STEPS[step]);
  // Tables that were changed by other hands would fail one request after another, each in its own way; a trigger or
  // a view of theirs would run or answer in the middle of ours. So everything must be what this program makes.
  Database made{std::filesystem::path()};
  for (const Sql step : STEPS) made.RunScript(step);
  if (Schema(database) != Schema(made)) {
    throw DatabaseError(
        "The database's tables are not this game's. Restore a backup, or move it away to start afresh.");
  }
  // A write now finds a read-only file or a full disk before a player's first reward does.
  database.Run("UPDATE sequences SET next = next + 1 WHERE name = 'start'");
  transaction.Commit();
}

}  // namespace server
