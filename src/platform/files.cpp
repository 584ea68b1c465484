#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

void ReplaceFile(const fs::path& file, std::string_view bytes) {
  MakePrivateFolder(file.parent_path());
  std::string aside = file.string() + ".XXXXXX";
  const int descriptor = mkstemp(aside.data());
  bool good = descriptor >= 0;
  while (good && !bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    good = written > 0;
    if (good) bytes.remove_prefix(written);
  }
  good = good && fsync(descriptor) == 0 && rename(aside.c_str(), file.c_str()) == 0;
  const int error = errno;
  if (descriptor >= 0) close(descriptor);
  if (!good) {
    unlink(aside.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
  }
  // The rename itself lasts only once the folder is synced.
  if (const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY); folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

void MakePrivateFolder(const fs::path& folder) {
  std::error_code ignored;
  if (folder.empty() || fs::is_directory(folder, ignored)) return;
  if (folder.has_relative_path()) MakePrivateFolder(folder.parent_path());
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && !fs::is_directory(folder, ignored)) {
    throw std::system_error(errno, std::generic_category(), "cannot create the folder " + folder.string());
  }
}

fs::path ShareFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "tarvelon";
}

}  // namespace platform
