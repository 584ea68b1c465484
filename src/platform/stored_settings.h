#pragma once

#include <string>

#include "engine/core/json.h"

namespace platform {

/// The few numbers and texts that the game keeps on the device. Each change is on disk when the call returns; if it
/// cannot be written that is logged, and it holds until the game ends.
class StoredSettings {
 public:
  /// A damaged file is renamed to "<file>.damaged" (with a number if that is taken), and the settings start empty.
  /// Throws when the file is there but can neither be read nor set aside.
  explicit StoredSettings(std::string file);

  bool Has(std::string_view key) const { return values.Find(key) != nullptr; }
  int GetInt(std::string_view key, int otherwise = 0) const;
  std::string GetString(std::string_view key, std::string otherwise = {}) const;
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  void Delete(std::string_view key);

 private:
  void Set(std::string_view key, engine::Json value);
  void Save() const;

  std::string file;
  engine::Json values = engine::Json::Object();
};

}  // namespace platform
