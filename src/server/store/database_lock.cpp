#include "server/store/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "server/store/database.h"

namespace server {

DatabaseLock::DatabaseLock(const std::filesystem::path& databaseFile) {
  if (databaseFile.empty()) return;

  std::error_code error;
  std::filesystem::create_directories(std::filesystem::absolute(databaseFile).parent_path(), error);
  if (!error) {
    // A file of its own: closing any descriptor of the database would drop SQLite's locks on it.
    descriptor = open((databaseFile.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) error.assign(errno, std::generic_category());
  }
  if (error) throw DatabaseError("The database's folder cannot be written: " + error.message() + ".");

  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    throw DatabaseError("The database is in use by another copy of the game or its server. Close that one first.");
  }
}

DatabaseLock::~DatabaseLock() {
  if (descriptor >= 0) close(descriptor);
}

}  // namespace server
