/*
 * Looks up assets by name and kind and reads whole files, from a zip archive or from memory.
 * Opening an archive fills the entry list from its index; a file's bytes are unpacked only when
 * Read asks for them, and are not kept. Read asks the files in memory first, so an added file
 * hides an archived one of the same name. A package without an archive works through the same
 * calls.
 */
#include "engine/assets/package.h"

#include <fmt/core.h>
#include <zip.h>

namespace engine {
namespace {

// Far above any real asset; a damaged size must not exhaust memory.
constexpr zip_uint64_t MAX_FILE_SIZE = 256 << 20;

std::shared_ptr<zip> OpenArchive(const std::filesystem::path& file) {
  int code = 0;
  // The deleter is zip_discard, which closes the archive without writing anything back.
  if (zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &code)) return {archive, zip_discard};
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  throw ContentError(reason);
}

}  // namespace

Package::Package(std::string name) : name(std::move(name)) {}

Package::Package(std::string packageName, const std::filesystem::path& file) : name(std::move(packageName)) {
  Within(fmt::format("cannot open the package \"{}\" ({})", name, file.string()), [&] {
    // The archive has to be set first, as ReadArchived reports any file as missing without one.
    archive = OpenArchive(file);
    const Json index = Json::Parse(ReadArchived(INDEX_FILE));
    for (const Json& line : index.Items()) {
      entries.push_back({line.At("name").AsString(), line.At("kind").AsString(),
                         line.Find("file") ? line["file"].AsString() : "", line["data"]});
    }
  });
}

const AssetEntry* Package::Find(std::string_view assetName, std::string_view kind) const {
  for (const AssetEntry& entry : entries) {
    // Of entries that match alike, the first wins. The pointer leads into the vector, so a later
    // Add can leave it dangling.
    if (entry.name == assetName && (kind.empty() || entry.kind == kind)) return &entry;
  }
  return nullptr;
}

std::string Package::Read(const std::string& file) const {
  if (const auto found = filesInMemory.find(file); found != filesInMemory.end()) return found->second;
  return Within(fmt::format("the package \"{}\" is damaged", name), [&] { return ReadArchived(file); });
}

std::string Package::ReadArchived(const std::string& file) const {
  zip_stat_t status;
  if (!archive || zip_stat(archive.get(), file.c_str(), 0, &status) != 0) throw ContentError(file + " is missing");
  if (status.size > MAX_FILE_SIZE) throw ContentError(file + " has an impossible size");

  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> stream(zip_fopen_index(archive.get(), status.index, 0),
                                                                 zip_fclose);
  // The size was checked above, so a damaged one costs at most 256 MB here.
  std::string bytes(status.size, '\0');
  char beyond = 0;
  // The checksum is verified only by reading past the end.
  if (!stream || zip_fread(stream.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()) ||
      zip_fread(stream.get(), &beyond, 1) != 0) {
    throw ContentError(file + " cannot be read");
  }
  return bytes;
}

void Package::Add(AssetEntry entry, std::string bytes) {
  // This must come before the entry is moved from. Bytes given for an entry without a file are
  // dropped.
  if (!entry.file.empty()) filesInMemory[entry.file] = std::move(bytes);
  entries.push_back(std::move(entry));
}

}  // namespace engine
