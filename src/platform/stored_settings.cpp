/*
 * Holds the settings as one JSON object in memory and writes the whole of it back after each
 * change. The constructor sorts what it finds on disk: usable values are taken over, single
 * damaged ones are dropped, and an unreadable file goes through `SetAside`. What was lost is
 * remembered in memory only, so `WasLost` speaks of this run.
 */
#include "platform/stored_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

#include "engine/core/log.h"
#include "platform/files.h"

namespace platform {
namespace {

/// What opens the player's account. A file cut short or written over in part still shows it, so it is saved from a
/// file that is otherwise lost.
constexpr const char* DEVICE_ID_KEY = "deviceId";

// Numbers may be written as 3 or 3.0, but 3.5 and 2147483648 are refused, so `GetInt` never has to
// round or cut a stored value.
bool IsUsable(const engine::Json& value) {
  if (value.IsString()) return true;
  if (!value.IsNumber()) return false;
  const double number = value.AsDouble();
  return number == std::trunc(number) && number >= std::numeric_limits<int>::min() &&
         number <= std::numeric_limits<int>::max();
}

// Searches the raw text, since it no longer parses. The closing quote must be there, so an id that
// was cut off is not taken for a whole one; one with a backslash is passed over, as escapes are
// not decoded here.
std::optional<std::string> FindDeviceId(const std::string& text) {
  static const std::regex PATTERN(std::string("\"") + DEVICE_ID_KEY + "\"\\s*:\\s*\"([^\"\\\\]+)\"");
  std::smatch match;
  if (!std::regex_search(text, match, PATTERN)) return std::nullopt;
  return match[1].str();
}

}  // namespace

StoredSettings::StoredSettings(std::string path) : file(std::move(path)) {
  if (!std::filesystem::exists(file)) return;
  const std::optional<std::string> text = ReadFile(file);
  engine::Json parsed;
  try {
    if (!text) throw engine::ContentError("it cannot be read");
    parsed = engine::Json::Parse(*text);
    if (!parsed.IsObject()) throw engine::ContentError("it holds no settings");
  } catch (const engine::ContentError& error) {
    SetAside(text.value_or(""), error.what());
    return;
  }
  for (const auto& [key, value] : parsed.Members()) {
    if (IsUsable(value)) {
      values.Set(key, value);
    } else {
      lostKeys.insert(key);
      engine::LogWarning("{}:{}: the stored setting \"{}\" was damaged, and is back to its default.", file,
                         LineOf(*text, engine::Json(key).Dump()), key);
    }
  }
  // Writes the file without the damaged entries, so the next start does not warn of them again.
  if (!lostKeys.empty()) Save();
}

void StoredSettings::SetAside(const std::string& text, const std::string& why) {
  // Must come before `Save`, which writes to the same path and would otherwise replace the damaged
  // file.
  const std::string aside = KeepAside(file).string();
  fileLost = true;
  if (const std::optional<std::string> deviceId = FindDeviceId(text)) {
    values.Set(DEVICE_ID_KEY, *deviceId);
    Save();
    engine::LogWarning("The settings file {} was damaged ({}). It is kept as {}; its device id was saved.", file, why,
                       aside);
  } else {
    engine::LogWarning("The settings file {} was damaged ({}). It is kept as {}.", file, why, aside);
  }
}

bool StoredSettings::WasLost(std::string_view key) const {
  return lostKeys.contains(key) || (fileLost && !Has(key));
}

int StoredSettings::GetInt(std::string_view key, int otherwise) const {
  return values[key].IsNumber() ? values[key].AsInt() : otherwise;
}

std::string StoredSettings::GetString(std::string_view key, std::string otherwise) const {
  return values[key].IsString() ? values[key].AsString() : otherwise;
}

void StoredSettings::Set(std::string_view key, engine::Json value) {
  // Comes before the comparison, so a key that is set counts as lost no longer, even if nothing
  // has to be written.
  lostKeys.erase(std::string(key));
  if (values[key] == value) return;
  values.Set(key, std::move(value));
  Save();
}

int StoredSettings::AddToCount(std::string_view key) {
  // A stored -5 counts as 0 and gives 1. At the largest int the value does not change, so `Set`
  // skips the write.
  const int stored = std::max(0, GetInt(key));
  const int count = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
  SetInt(key, count);
  return count;
}

void StoredSettings::Delete(std::string_view key) {
  if (!Has(key)) return;
  values.Erase(key);
  Save();
}

void StoredSettings::Save() const {
  try {
    ReplaceFile(file, values.Dump(2) + "\n");
  } catch (const std::runtime_error& error) {
    engine::LogError("The settings were not saved: {}", error.what());
  }
}

}  // namespace platform
