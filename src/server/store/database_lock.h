#pragma once

#include <filesystem>

namespace server {

/// Keeps a second server away from a database file. The system lets go of it however the process ends.
class DatabaseLock {
 public:
  /// Creates the file's folder if need be. Throws DatabaseError; an empty path locks nothing.
  explicit DatabaseLock(const std::filesystem::path& databaseFile);
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

 private:
  int descriptor = -1;
};

}  // namespace server
