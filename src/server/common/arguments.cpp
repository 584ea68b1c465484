#include "server/common/arguments.h"

#include <fmt/format.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "server/common/errors.h"

namespace server {
namespace {

constexpr int MAX_DEPTH = 8;
// Bytes enough for the longest name, when each character arrives decomposed into several.
constexpr std::size_t MAX_NAME_BYTES = 16 * MAX_NAME_CHARACTERS;
constexpr char32_t SPACE = 0x20, ZERO_WIDTH_JOINER = 0x200d, BRAILLE_BLANK = 0x2800, BLACK_FLAG = 0x1f3f4;
constexpr char32_t FIRST_TAG = 0xe0020, CANCEL_TAG = 0xe007f;

[[noreturn]] void Reject(const char* key, const std::string& expected) {
  throw ApiError(errors::INVALID_PARAMETERS, fmt::format("\"{}\" must be {}.", key, expected));
}

/// Takes the first character off `text`; nothing for a malformed, overlong or surrogate sequence.
std::optional<char32_t> TakeCharacter(std::string_view& text) {
  constexpr char32_t SMALLEST_BY_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t ones = std::countl_one(lead);
  const std::size_t length = std::max<std::size_t>(ones, 1);
  if (ones == 1 || ones > 4 || length > text.size()) return std::nullopt;

  char32_t character = lead & (0x7f >> ones);
  for (const char next : text.substr(1, length - 1)) {
    if ((next & 0xc0) != 0x80) return std::nullopt;
    character = character << 6 | (next & 0x3f);
  }
  text.remove_prefix(length);
  const bool surrogate = character >= 0xd800 && character <= 0xdfff;
  if (character < SMALLEST_BY_LENGTH[length] || character > 0x10ffff || surrogate) return std::nullopt;
  return character;
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    if (!TakeCharacter(text)) return false;
  }
  return true;
}

/// Valid UTF-8 in NFC or NFD.
std::optional<icu::UnicodeString> Normalized(std::string_view text, const icu::Normalizer2* (*form)(UErrorCode&)) {
  UErrorCode error = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = form(error);
  if (U_FAILURE(error)) return std::nullopt;
  icu::UnicodeString normal = normalizer->normalize(icu::UnicodeString::fromUTF8(text), error);
  if (U_FAILURE(error)) return std::nullopt;
  return normal;
}

bool Is(char32_t character, UProperty property) {
  return u_hasBinaryProperty(static_cast<UChar32>(character), property);
}

bool IsCategory(char32_t character, std::uint32_t mask) {
  return (U_GET_GC_MASK(static_cast<UChar32>(character)) & mask) != 0;
}

/// Whether a name in NFC shows something and hides nothing. Characters that are not drawn are refused, except where
/// they shape the one before them: a variation selector, the joiner between two emoji, the tags of a regional flag.
bool ShowsAllOf(const std::vector<char32_t>& characters) {
  bool visible = false;
  bool inFlagTags = false;
  char32_t base = 0;  // the last character that those after it may shape
  for (std::size_t index = 0; index < characters.size(); ++index) {
    const char32_t character = characters[index];
    const char32_t next = index + 1 < characters.size() ? characters[index + 1] : 0;
    if (character >= FIRST_TAG && character <= CANCEL_TAG) {
      if (!inFlagTags && (index == 0 || characters[index - 1] != BLACK_FLAG)) return false;
      inFlagTags = character != CANCEL_TAG;
      continue;
    }
    if (inFlagTags) return false;  // a flag's tags end with the cancel tag
    if (Is(character, UCHAR_VARIATION_SELECTOR)) {
      if (base == 0) return false;
      continue;
    }
    if (character == ZERO_WIDTH_JOINER) {
      if (!Is(base, UCHAR_EXTENDED_PICTOGRAPHIC) || !Is(next, UCHAR_EXTENDED_PICTOGRAPHIC)) return false;
      continue;
    }
    // Controls and format characters, such as the marks that turn the direction round; separators but the plain
    // space; and what is ignored when drawn, such as the Hangul fillers.
    const bool hidden = IsCategory(character, U_GC_C_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK) ||
                        Is(character, UCHAR_WHITE_SPACE) || Is(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    if (hidden && character != SPACE) return false;
    if (IsCategory(character, U_GC_M_MASK)) {
      if (base == 0) return false;  // a mark with nothing to sit on
      continue;
    }
    base = character;
    visible = visible || (IsCategory(character, U_GC_L_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK) &&
                          character != BRAILLE_BLANK);
  }
  return visible && !inFlagTags;
}

}  // namespace

std::optional<std::string> ToDisplayName(std::string_view text) {
  if (text.size() > MAX_NAME_BYTES || !IsValidUtf8(text)) return std::nullopt;
  const auto normal = Normalized(text, icu::Normalizer2::getNFCInstance);
  if (!normal) return std::nullopt;
  std::vector<char32_t> characters;
  for (std::int32_t index = 0; index < normal->length(); index = normal->moveIndex32(index, 1)) {
    characters.push_back(static_cast<char32_t>(normal->char32At(index)));
  }
  if (characters.empty() || characters.size() > MAX_NAME_CHARACTERS || characters.front() == SPACE ||
      characters.back() == SPACE || !ShowsAllOf(characters)) {
    return std::nullopt;
  }
  std::string name;
  normal->toUTF8String(name);
  // Browsers would read a name of dots in /watch/NAME as a folder.
  if (name == "." || name == "..") return std::nullopt;
  return name;
}

std::string Decomposed(std::string_view name) {
  std::string decomposed;
  if (const auto normal = Normalized(name, icu::Normalizer2::getNFDInstance)) normal->toUTF8String(decomposed);
  return decomposed;
}

Json Arguments::Parse(const std::string& body) {
  if (body.empty()) return Json::object();
  // Copying a value recurses, so nesting is limited before anything can be copied.
  const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
    if (depth > MAX_DEPTH) throw ApiError(errors::INVALID_PARAMETERS, "The body is nested too deeply.");
    return true;
  };
  Json parsed = Json::parse(body, limitDepth, /*allow_exceptions=*/false);
  if (!parsed.is_object()) throw ApiError(errors::INVALID_PARAMETERS, "The body must be a valid JSON object.");
  return parsed;
}

Arguments::Arguments(const Json& object) : object(object) {}

const Json& Arguments::Member(const char* key) const {
  static const Json ABSENT;
  const auto found = object.find(key);
  return found == object.end() ? ABSENT : *found;
}

bool Arguments::Has(const char* key) const {
  return !Member(key).is_null();
}

std::string Arguments::Text(const char* key, std::size_t maxBytes) const {
  std::string text = OptionalText(key, maxBytes);
  if (text.empty()) Reject(key, "a text that is not empty");
  return text;
}

std::string Arguments::OptionalText(const char* key, std::size_t maxBytes) const {
  if (!Has(key)) return {};
  const auto* text = Member(key).get_ptr<const std::string*>();
  if (!text || text->size() > maxBytes) Reject(key, fmt::format("a text of at most {} bytes", maxBytes));
  return *text;
}

std::string Arguments::DisplayName(const char* key) const {
  const auto* text = Member(key).get_ptr<const std::string*>();
  std::optional<std::string> name = text ? ToDisplayName(*text) : std::nullopt;
  if (!name) Reject(key, fmt::format("1 to {} visible characters", MAX_NAME_CHARACTERS));
  return *std::move(name);
}

double Arguments::Number(const char* key, std::int64_t max) const {
  const double value = Member(key).is_number() ? Member(key).get<double>() : -1;
  if (!(value >= 0 && value <= static_cast<double>(max))) Reject(key, fmt::format("a number from 0 to {}", max));
  return value;
}

std::int64_t Arguments::Count(const char* key, std::int64_t max) const {
  const double value = Number(key, max);
  if (value != std::floor(value)) Reject(key, "a whole number");
  return static_cast<std::int64_t>(value);
}

bool Arguments::Flag(const char* key) const {
  if (!Member(key).is_boolean()) Reject(key, "true or false");
  return Member(key).get<bool>();
}

std::vector<std::string> Arguments::Texts(const char* key) const {
  const Json& list = Member(key);
  if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const Json& item) { return item.is_string(); })) {
    Reject(key, "a list of texts");
  }
  return list.get<std::vector<std::string>>();
}

Arguments Arguments::Object(const char* key) const {
  if (Has(key) && !Member(key).is_object()) Reject(key, "an object");
  return Arguments(Member(key));
}

}  // namespace server
