/*
 * Copies a photo into the pictures folder under the first number that is free or already holds the
 * same bytes, then raises `opened` with the copy's path, or with an empty one after a failure.
 */
#include "platform/services/share_sheet.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "platform/device.h"
#include "platform/files.h"

namespace platform {
namespace {

/// Never over another picture; a photo that is shared twice is saved once.
std::string SaveAmongPictures(const std::string& photoFile) {
  const std::optional<std::string> photo = ReadFile(photoFile);
  if (!photo) throw std::runtime_error("cannot read " + photoFile);
  const std::filesystem::path folder = engine::Use<Device>().picturesFolder;
  std::filesystem::create_directories(folder);
  for (int number = 1;; ++number) {
    const std::filesystem::path copy = folder / fmt::format("tarvelon-runner-{}.png", number);
    if (!std::filesystem::exists(copy)) {
      ReplaceFile(copy, *photo);
      return copy;
    }
    // The sizes are compared first, so that a picture of another length is not read at all.
    if (std::filesystem::file_size(copy) == photo->size() && ReadFile(copy) == photo) return copy;
  }
}

}  // namespace

bool ShareSheet::Share(const std::string& photoFile) {
  std::string saved;
  // Errors from std::filesystem derive from std::runtime_error, so a folder that cannot be created
  // ends here too.
  try {
    if (!fails) saved = SaveAmongPictures(photoFile);
  } catch (const std::runtime_error& error) {
    engine::LogWarning("The photo cannot be shared: {}", error.what());
  }
  opened.Raise(saved);
  return !saved.empty();
}

}  // namespace platform
