#include "platform/stored_settings.h"

#include "engine/core/log.h"
#include "platform/files.h"

namespace platform {
namespace {

engine::Json ParseSettings(const std::string& file) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) throw engine::ContentError("it cannot be read");
  engine::Json values = engine::Json::Parse(*text);
  for (const auto& [key, value] : values.Members()) {
    if (!value.IsString()) value.AsInt();
  }
  return values;
}

}  // namespace

StoredSettings::StoredSettings(std::string path) : file(std::move(path)) {
  if (!std::filesystem::exists(file)) return;
  try {
    values = ParseSettings(file);
  } catch (const engine::ContentError& error) {
    std::string aside = file + ".damaged";
    for (int number = 2; std::filesystem::exists(aside); ++number) aside = file + ".damaged" + std::to_string(number);
    std::filesystem::rename(file, aside);
    engine::LogWarning("The settings file was damaged ({}). It is kept as {}.", error.what(), aside);
  }
}

int StoredSettings::GetInt(std::string_view key, int otherwise) const {
  return values[key].IsNumber() ? values[key].AsInt() : otherwise;
}

std::string StoredSettings::GetString(std::string_view key, std::string otherwise) const {
  return values[key].IsString() ? values[key].AsString() : otherwise;
}

void StoredSettings::Set(std::string_view key, engine::Json value) {
  if (values[key] == value) return;
  values.Set(key, std::move(value));
  Save();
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
