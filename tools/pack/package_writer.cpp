/*
 * Add builds the index and keeps the bytes in memory, and Write puts both into one zip file whose
 * comment is the stamp, which StampOf reads back without unpacking any asset.
 */
#include "pack/package_writer.h"

#include <zip.h>

namespace pack {
namespace {

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

}  // namespace

void PackageWriter::Add(engine::AssetEntry entry, std::string bytes) {
  for (const engine::Json& line : index.Items()) {
    if (line["name"] == entry.name && line["kind"] == entry.kind) {
      throw engine::ContentError("there is another " + entry.kind + " named \"" + entry.name + "\"");
    }
  }
  engine::Json& line = index.Items().emplace_back(engine::Json::Object({{"name", entry.name}, {"kind", entry.kind}}));
  if (!entry.data.IsNull()) line.Set("data", std::move(entry.data));
  // An asset without a file lives in the index alone, and its bytes are ignored.
  if (entry.file.empty()) return;
  line.Set("file", entry.file);
  files[entry.file] = std::move(bytes);
}

void PackageWriter::Write(const std::filesystem::path& file, const std::string& stamp) {
  files[engine::Package::INDEX_FILE] = index.Dump();
  std::filesystem::create_directories(file.parent_path());
  // With zip_discard as the deleter, an exception that leaves the function drops the unfinished
  // archive.
  Archive archive(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr), zip_discard);
  if (!archive) throw std::runtime_error("cannot create " + file.string());

  for (const auto& [name, bytes] : files) {
    // The last 0 leaves the bytes in the hands of `files`. libzip reads them only in zip_close, so
    // `files` must not change before that.
    zip_source_t* source = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
    const zip_int64_t added = zip_file_add(archive.get(), name.c_str(), source, 0);
    // Both formats are compressed already.
    if (name.ends_with(".png") || name.ends_with(".ogg"))
      zip_set_file_compression(archive.get(), added, ZIP_CM_STORE, 0);
  }
  zip_set_archive_comment(archive.get(), stamp.data(), static_cast<zip_uint16_t>(stamp.size()));
  // A failed close does not free the archive, so its error can still be read, and the deleter then
  // discards it.
  if (zip_close(archive.get()) != 0) {
    throw std::runtime_error("cannot write " + file.string() + ": " + zip_strerror(archive.get()));
  }
  // Closing has freed it.
  static_cast<void>(archive.release());
}

std::string PackageWriter::StampOf(const std::filesystem::path& file) {
  const Archive archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
  const char* comment = archive ? zip_get_archive_comment(archive.get(), nullptr, 0) : nullptr;
  return comment ? comment : "";
}

}  // namespace pack
