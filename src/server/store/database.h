#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// A failure of the storage itself, in a sentence for the user.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// SQL text. It can only be made from a constant, so that values have to be bound.
struct Sql {
  consteval Sql(const char* text) : text(text) {}
  const char* text;
};

/// A statement with its values bound, read row by row.
class Rows {
 public:
  /// Moves to the next row, the first included; false after the last.
  bool Next();
  std::int64_t Integer(int column) const;
  std::string Text(int column) const;

 private:
  friend class Database;

  Rows(sqlite3* connection, Sql sql);
  void Bind(std::int64_t value);
  void Bind(std::string_view value);

  sqlite3* connection;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
  int boundCount = 0;
};

/// One SQLite file, for one thread at a time. Every failure is a DatabaseError.
class Database {
 public:
  /// Opens or creates the file; an empty path gives a database in memory.
  explicit Database(const std::filesystem::path& file);

  /// The values are bound to the statement's parameters, in order.
  template <typename... Values>
  Rows Query(Sql sql, const Values&... values) {
    Rows rows(connection.get(), sql);
    (rows.Bind(values), ...);
    return rows;
  }

  template <typename... Values>
  void Run(Sql sql, const Values&... values) {
    Query(sql, values...).Next();
  }

  /// The first column of the first row, if there is a row.
  template <typename... Values>
  std::optional<std::int64_t> FindInteger(Sql sql, const Values&... values) {
    Rows rows = Query(sql, values...);
    return rows.Next() ? std::optional(rows.Integer(0)) : std::nullopt;
  }

  template <typename... Values>
  std::optional<std::string> FindText(Sql sql, const Values&... values) {
    Rows rows = Query(sql, values...);
    return rows.Next() ? std::optional(rows.Text(0)) : std::nullopt;
  }

  /// Runs several statements that take no values.
  void RunScript(Sql sql);

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

/// Everything up to Commit is on the disk when it returns; without Commit, nothing happened.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Database& database;
  bool committed = false;
};

}  // namespace server
