/*
 * Reads and writes whole files and finds the game's folders. ReplaceFile carries the main promise:
 * a reader finds either the old content or the new, never a mixture. It relies on
 * MakePrivateFolder for the folder and on RemoveLeftAside to clear what earlier interrupted writes
 * left.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  // Only a file that cannot be opened gives nothing; an empty one gives an empty string.
  if (!stream) return std::nullopt;
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

namespace {

// mkstemp puts six random letters and digits in place of the Xs.
constexpr std::string_view ASIDE_MARK = ".partial-", ASIDE_ENDING = ".partial-XXXXXX";

/// What a write cut short by a kill left beside the file, which would otherwise stay there for good.
void RemoveLeftAside(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(ASIDE_MARK);
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ignored)) {
    const std::string name = entry.path().filename().string();
    // For "save" this accepts "save.partial-" and exactly six letters or digits, so files with
    // similar names are left alone.
    const bool aside =
        name.size() == prefix.size() + ASIDE_ENDING.size() - ASIDE_MARK.size() && name.starts_with(prefix) &&
        std::all_of(name.begin() + std::ssize(prefix), name.end(), [](char c) { return std::isalnum(c); });
    if (aside && entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
  }
}

}  // namespace

int LineOf(std::string_view text, std::string_view needle) {
  const size_t at = text.find(needle);
  return at == std::string_view::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

fs::path KeepAside(const fs::path& file, bool copy) {
  fs::path aside = file.string() + ".damaged";
  // A rename would silently replace an existing file, so a free name is sought first: after
  // ".damaged" comes ".damaged2".
  for (int number = 2; fs::exists(aside); ++number) aside = file.string() + ".damaged" + std::to_string(number);
  std::error_code error;
  copy ? void(fs::copy_file(file, aside, error)) : fs::rename(file, aside, error);
  return error ? file : aside;
}

void ReplaceFile(const fs::path& file, std::string_view bytes) {
  MakePrivateFolder(file.parent_path());
  RemoveLeftAside(file);
  // The temporary file lies in the same folder because a rename is atomic only within one file
  // system. mkstemp creates it readable and writable by the user alone.
  std::string aside = file.string() + std::string(ASIDE_ENDING);
  const int descriptor = mkstemp(aside.data());
  bool good = descriptor >= 0;
  while (good && !bytes.empty()) {
    // A write may take fewer bytes than offered, so the loop drops what was taken and offers the
    // rest.
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    good = written > 0;
    if (good) bytes.remove_prefix(written);
  }
  // Synced before the rename; otherwise a power cut could leave the final name on a file whose
  // data never reached the disk.
  good = good && fsync(descriptor) == 0 && rename(aside.c_str(), file.c_str()) == 0;
  // Kept now, because close and unlink may overwrite errno before it is reported.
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
  // If another process creates the folder between the test and this call, mkdir fails but the
  // folder is there, which is good enough.
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && !fs::is_directory(folder, ignored)) {
    throw std::system_error(errno, std::generic_category(), "cannot create the folder " + folder.string());
  }
}

fs::path ShareFolder() {
  // A program at /usr/bin/game gives /usr/share/tarvelon.
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "tarvelon";
}

}  // namespace platform
