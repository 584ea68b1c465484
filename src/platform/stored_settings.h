#pragma once

#include <set>
#include <string>

#include "engine/core/json.h"

namespace platform {

/// The few numbers and texts that the game keeps on the device. Each change is on disk when the call returns; if it
/// cannot be written that is logged, and it holds until the game ends.
class StoredSettings {
 public:
  /// Each value is read on its own: one that is neither a text nor a whole number that fits an int is left out, and
  /// reads as its default. A file that cannot be parsed at all is renamed to "<file>.damaged" (with a number if that is
  /// taken), and only its device id, if that can still be read, is kept. Throws when the file is there but can neither
  /// be read nor set aside.
  explicit StoredSettings(std::string file);

  bool Has(std::string_view key) const { return values.Find(key) != nullptr; }
  int GetInt(std::string_view key, int otherwise = 0) const;
  /// A number stored under `key` is not a text, so it reads as `otherwise`.
  std::string GetString(std::string_view key, std::string otherwise = {}) const;
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  void Delete(std::string_view key);
  /// Adds one to the count under `key` and returns it. A stored count below nothing starts again from nothing, and
  /// one at the top of an int stays there.
  int AddToCount(std::string_view key);

  /// Whether the file held a value under `key` that was damaged, or the whole file was and that value was not found.
  bool WasLost(std::string_view key) const;

 private:
  void Set(std::string_view key, engine::Json value);
  void Save() const;
  void SetAside(const std::string& text, const std::string& why);

  std::string file;
  engine::Json values = engine::Json::Object();
  bool fileLost = false;
  std::set<std::string, std::less<>> lostKeys;
};

}  // namespace platform
