#include "server/store/database.h"

#include <sqlite3.h>

#include <cerrno>

namespace server {
namespace {

// Long enough for a backup tool to let go of the file.
constexpr int BUSY_TIMEOUT_MS = 3000;

constexpr const char* FULL = "The database cannot be written because the disk is full.";
constexpr const char* READ_ONLY = "The database cannot be opened for writing. It or its folder may be read-only.";

/// Why a read, a write or an open failed, from the system's own error.
std::string DiskRefusal(int result, int systemError) {
  switch (systemError) {
    case ENOSPC:
      return FULL;
    case EDQUOT:
      return "The database cannot be written because the disk quota is used up.";
    case EFBIG:
      return "The database cannot be written because it has reached the largest file allowed to this program "
             "(see ulimit -f).";
    case EROFS:
      return "The database cannot be written because its disk is read-only.";
    case EACCES:
    case EPERM:
      return READ_ONLY;
    case EIO:
      return "The database cannot be read or written because the disk failed (an input/output error).";
    default:
      return result == SQLITE_IOERR ? "The database cannot be read or written. The disk may be full or failing."
                                    : READ_ONLY;
  }
}

/// `systemError` is errno as the call left it: SQLite's own copy is not kept for every failure.
void Check(sqlite3* connection, int result, int systemError = 0) {
  switch (result) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      throw DatabaseError("The database is damaged. Restore a backup, or move it away to start afresh.");
    case SQLITE_FULL:  // SQLite keeps no system error for this one
      throw DatabaseError(FULL);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      throw DatabaseError(DiskRefusal(result, systemError));
    case SQLITE_READONLY:
    case SQLITE_PERM:
      throw DatabaseError(READ_ONLY);
    default:
      throw DatabaseError(std::string("The database failed: ") + sqlite3_errmsg(connection) + ".");
  }
}

/// Calls SQLite, and checks the result together with the system's error of the call.
template <typename SqliteCall>
int Checked(sqlite3* connection, SqliteCall call) {
  errno = 0;
  const int result = call();
  Check(connection, result, errno);
  return result;
}

}  // namespace

Rows::Rows(sqlite3* connection, Sql sql) : connection(connection), statement(nullptr, sqlite3_finalize) {
  sqlite3_stmt* prepared = nullptr;
  Checked(connection, [&] { return sqlite3_prepare_v2(connection, sql.text, -1, &prepared, nullptr); });
  statement.reset(prepared);
}

void Rows::Bind(std::int64_t value) {
  Check(connection, sqlite3_bind_int64(statement.get(), ++boundCount, value));
}

void Rows::Bind(std::string_view value) {
  // A null pointer would bind NULL in place of the empty text.
  Check(connection, sqlite3_bind_text(statement.get(), ++boundCount, value.empty() ? "" : value.data(),
                                      static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

bool Rows::Next() {
  return Checked(connection, [&] { return sqlite3_step(statement.get()); }) == SQLITE_ROW;
}

std::int64_t Rows::Integer(int column) const {
  return sqlite3_column_int64(statement.get(), column);
}

std::string Rows::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
  return text ? std::string(text, sqlite3_column_bytes(statement.get(), column)) : std::string();
}

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
  sqlite3* opened = nullptr;
  errno = 0;
  const int result = sqlite3_open(file.empty() ? ":memory:" : std::filesystem::absolute(file).c_str(), &opened);
  const int systemError = errno;
  connection.reset(opened);
  Check(opened, result, systemError);
  sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
  RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
  if (FindText("PRAGMA quick_check(1)") != "ok") Check(opened, SQLITE_CORRUPT);
}

void Database::RunScript(Sql sql) {
  Checked(connection.get(), [&] { return sqlite3_exec(connection.get(), sql.text, nullptr, nullptr, nullptr); });
}

Transaction::Transaction(Database& database) : database(database) {
  database.Run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (committed) return;
  try {
    database.Run("ROLLBACK");
  } catch (const DatabaseError&) {
    // After a failed write SQLite has rolled back by itself.
  }
}

void Transaction::Commit() {
  database.Run("COMMIT");
  committed = true;
}

}  // namespace server
