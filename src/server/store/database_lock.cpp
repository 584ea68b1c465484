#include "server/store/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

#include "server/store/database.h"

namespace server {
namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// SQLite locks its files with fcntl, and those locks go when the process closes any descriptor of the file. So this
// process never opens a file that one of its own servers holds: a second server in it is refused from this list.
std::mutex heldMutex;
std::set<FileIdentity> held;

[[noreturn]] void RefuseInUse() {
  throw DatabaseError("The database is in use by another copy of the game or its server. Close that one first.");
}

[[noreturn]] void RefuseFolder(int error) {
  throw DatabaseError("The database's folder cannot be written: " + std::generic_category().message(error) + ".");
}

}  // namespace

DatabaseLock::DatabaseLock(const std::filesystem::path& databaseFile) {
  if (databaseFile.empty()) return;

  std::error_code error;
  std::filesystem::create_directories(std::filesystem::absolute(databaseFile).parent_path(), error);
  if (error) RefuseFolder(error.value());

  // The lock is on the file itself, so that a link to it or another path to it finds the file taken.
  const std::lock_guard lock(heldMutex);
  struct stat status {};
  if (stat(databaseFile.c_str(), &status) == 0 && held.contains({status.st_dev, status.st_ino})) RefuseInUse();
  descriptor = open(databaseFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) {
    const int openError = errno;
    // A read-only file can still be locked; the database then says why it cannot be written.
    descriptor = open(databaseFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) RefuseFolder(openError);
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 || fstat(descriptor, &status) != 0) {
    const int lockError = errno;
    // No server of this process holds the file, so closing drops nobody's locks.
    close(descriptor);
    if (lockError == EWOULDBLOCK) RefuseInUse();
    throw DatabaseError(
        "The database cannot be locked against a second server: " + std::generic_category().message(lockError) + ".");
  }
  identity = {status.st_dev, status.st_ino};
  held.insert(*identity);
}

DatabaseLock::~DatabaseLock() {
  if (descriptor < 0) return;
  const std::lock_guard lock(heldMutex);
  held.erase(*identity);
  close(descriptor);
}

}  // namespace server
