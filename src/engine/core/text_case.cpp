/*
 * Changes case through ICU: UTF-8 is decoded to UTF-16, mapped by a locale's rules and encoded
 * again. The result may differ in length, as when "ß" becomes "SS".
 */
#include "engine/core/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine {
namespace {

icu::UnicodeString Decode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string Encode(const icu::UnicodeString& text) {
  std::string encoded;
  return text.toUTF8String(encoded);
}

}  // namespace

std::string ToLower(std::string_view text, const std::string& culture) {
  return Encode(Decode(text).toLower(icu::Locale(culture.c_str())));
}

std::string ToUpper(std::string_view text, const std::string& culture) {
  return Encode(Decode(text).toUpper(icu::Locale(culture.c_str())));
}

std::string UpperFirstLetter(std::string_view text) {
  icu::UnicodeString decoded = Decode(text);
  // Moves by a whole code point, so a surrogate pair is not split; for empty text the end is 0 and
  // nothing changes.
  const int32_t end = decoded.moveIndex32(0, 1);
  return Encode(decoded.replace(0, end, icu::UnicodeString(decoded, 0, end).toUpper()));
}

std::string ToTitle(std::string_view text, const std::string& culture) {
  // With a null iterator ICU finds the word boundaries itself.
  return Encode(Decode(text).toLower().toTitle(nullptr, icu::Locale(culture.c_str())));
}

}  // namespace engine
