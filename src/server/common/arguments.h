#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/common/json.h"

namespace server {

/// Checked access to a JSON object that came from outside. Every reader throws an ApiError that names the
/// member, but never quotes its value, which may be a secret. The object must outlive this view.
class Arguments {
 public:
  static constexpr std::size_t MAX_TEXT_BYTES = 256;

  /// An empty body reads as an empty object.
  static Json Parse(const std::string& body);

  explicit Arguments(const Json& object);

  /// A null member counts as absent.
  bool Has(const char* key) const;

  /// Not empty, and at most `maxBytes` long.
  std::string Text(const char* key, std::size_t maxBytes = MAX_TEXT_BYTES) const;
  /// May be absent or empty.
  std::string OptionalText(const char* key, std::size_t maxBytes = MAX_TEXT_BYTES) const;
  /// A name that other people will see, in NFC: see ToDisplayName.
  std::string DisplayName(const char* key) const;
  /// From 0 to `max`.
  double Number(const char* key, std::int64_t max) const;
  /// A whole number from 0 to `max`.
  std::int64_t Count(const char* key, std::int64_t max) const;
  bool Flag(const char* key) const;
  bool OptionalFlag(const char* key) const { return Has(key) && Flag(key); }
  std::vector<std::string> Texts(const char* key) const;
  /// An absent object reads as an empty one.
  Arguments Object(const char* key) const;

 private:
  const Json& Member(const char* key) const;

  const Json& object;
};

constexpr std::size_t MAX_NAME_CHARACTERS = 24;

/// The name in NFC, if it is 1 to 24 characters of valid UTF-8 with something visible among them, nothing hidden and
/// no space at either end. Names are compared in this form, so that one that looks the same is the same.
std::optional<std::string> ToDisplayName(std::string_view text);
/// The same name in NFD, the other form in which a name may have come before names were compared in NFC.
std::string Decomposed(std::string_view name);

}  // namespace server
