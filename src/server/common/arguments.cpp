#include "server/common/arguments.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "server/common/errors.h"

namespace server {
namespace {

constexpr int MAX_DEPTH = 8;

struct CodePoints {
  char32_t first;
  char32_t last;
};

// Controls, and marks that hide text, break the line or turn its direction round.
constexpr CodePoints INVISIBLE[] = {{0x00, 0x1f},     {0x7f, 0xa0},     {0xad, 0xad},    {0x200b, 0x200f},
                                    {0x2028, 0x202e}, {0x2060, 0x206f}, {0xfeff, 0xfeff}};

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

}  // namespace

bool IsDisplayName(std::string_view text) {
  // Browsers would read a name of dots in /watch/NAME as a folder.
  if (text.empty() || text.front() == ' ' || text.back() == ' ' || text == "." || text == "..") return false;
  for (std::size_t count = 1; !text.empty(); ++count) {
    const auto character = TakeCharacter(text);
    if (!character || count > MAX_NAME_CHARACTERS) return false;
    for (const CodePoints& range : INVISIBLE) {
      if (*character >= range.first && *character <= range.last) return false;
    }
  }
  return true;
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
  if (!text || !IsDisplayName(*text)) Reject(key, fmt::format("1 to {} visible characters", MAX_NAME_CHARACTERS));
  return *text;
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
