#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <utility>

namespace server {

/// Keeps a second server away from a database file, by whatever path or link it is reached. The system lets go of it
/// however the process ends.
class DatabaseLock {
 public:
  /// Creates the file's folder if need be. Throws DatabaseError; an empty path locks nothing.
  explicit DatabaseLock(const std::filesystem::path& databaseFile);
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

 private:
  int descriptor = -1;
  std::optional<std::pair<dev_t, ino_t>> identity;
};

}  // namespace server
