/*
 * Implements Json on top of nlohmann's library. Parse feeds the parser's events to Builder, which
 * assembles the tree without a library value in between; Dump goes the other way through
 * ToLibrary. The readers check the kind through Expect and throw a ContentError on a mismatch.
 */
#include "engine/core/json.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {

using Library = nlohmann::ordered_json;

// Up to here a double holds every whole number.
constexpr double LARGEST_WHOLE = 9007199254740992.0;
// Values are walked recursively, and replies from a server are not trusted.
constexpr size_t MAX_DEPTH = 200;

bool IsWhole(double number) {
  // NaN fails the first test, as it equals nothing, and infinity fails the second.
  return number == std::trunc(number) && std::abs(number) <= LARGEST_WHOLE;
}

/// Builds a Json straight from the parser's events.
class Builder {
 public:
  bool null() { return Put({}); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(std::int64_t value) { return Put(value); }
  // Numbers are kept as doubles, so a whole number beyond LARGEST_WHOLE may be rounded.
  bool number_unsigned(std::uint64_t value) { return Put(value); }
  bool number_float(double value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(Library::binary_t&) { return false; }
  bool start_object(size_t) { return Open(Json::Object()); }
  bool start_array(size_t) { return Open(Json::Array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    open.back().key = std::move(name);
    return true;
  }
  bool parse_error(size_t, const std::string&, const std::exception& error) {
    // The library's message starts with its own error number in brackets.
    const std::string_view message = error.what();
    // Cuts after the first space. Without one, find returns npos, and npos + 1 wraps to 0, which
    // keeps the whole message.
    throw ContentError(std::string(message.substr(message.find(' ') + 1)));
  }

  Json result;

 private:
  bool Open(Json container) {
    // The 200th open container is still accepted; the next one throws.
    if (open.size() == MAX_DEPTH) throw ContentError("values are nested too deeply");
    open.push_back({"", std::move(container)});
    return true;
  }
  bool Close() {
    // Moved out before the pop destroys its place. Put then hands the finished container to its
    // parent, or makes it the result when none is open.
    Json container = std::move(open.back().value);
    open.pop_back();
    return Put(std::move(container));
  }
  bool Put(Json value) {
    if (open.empty()) {
      result = std::move(value);
    } else if (Json::Member& parent = open.back(); parent.value.IsArray()) {
      parent.value.Items().push_back(std::move(value));
    } else {
      // Set replaces, so of two members with the same key the last value wins, at the place of the
      // first.
      parent.value.Set(parent.key, std::move(value));
    }
    return true;
  }

  // Each unfinished container, with the key of the member being read.
  std::vector<Json::Member> open;
};

Library ToLibrary(const Json& value) {
  if (value.IsNull()) return nullptr;
  if (value.IsBool()) return value.AsBool();
  if (value.IsString()) return value.AsString();
  // Whole numbers go out as integers, so 3.0 is written as 3 and not as 3.0.
  if (value.IsNumber()) return IsWhole(value.AsDouble()) ? Library(value.AsInt64()) : Library(value.AsDouble());
  Library result = value.IsArray() ? Library::array() : Library::object();
  if (value.IsArray()) {
    for (const Json& item : value.Items()) result.push_back(ToLibrary(item));
  } else {
    for (const auto& [key, member] : value.Members()) result[key] = ToLibrary(member);
  }
  return result;
}

}  // namespace

Json::Json() = default;
// A bool lives in number as 0 or 1, where AsBool reads it; kind alone tells true from the number
// 1.
Json::Json(bool value) : kind(Kind::Bool), number(value) {}
Json::Json(double value) : kind(Kind::Number), number(value) {}
Json::Json(float value) : kind(Kind::Number) {
  char digits[32];
  // Goes through the shortest decimal text of the float. Widening 0.1f directly would give
  // 0.10000000149011612.
  std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, number);
}
Json::Json(std::string value) : kind(Kind::String), text(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
// Without this overload a string literal would convert to bool, which C++ prefers to a conversion
// through a class.
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;
// Written out: clang crashes on a defaulted comparison of a type that holds vectors of itself.
bool Json::operator==(const Json& other) const {
  // Members are compared as a list, so two objects with the same members in a different order are
  // not equal.
  return kind == other.kind && number == other.number && text == other.text && items == other.items &&
         members == other.members;
}

Json Json::Array(std::vector<Json> items) {
  Json array;
  array.kind = Kind::Array;
  array.items = std::move(items);
  return array;
}

Json Json::Object(std::initializer_list<Member> members) {
  Json object;
  object.kind = Kind::Object;
  object.members = members;
  return object;
}

Json Json::Parse(std::string_view text) {
  Builder builder;
  // The result can be ignored, because Builder throws on a syntax error instead of returning
  // false.
  Library::sax_parse(text, &builder, Library::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  return std::move(builder.result);
}

std::string Json::Dump(int indent) const {
  // With the replace handler, invalid UTF-8 is written as the replacement character instead of
  // making the library throw.
  return ToLibrary(*this).dump(indent, ' ', false, Library::error_handler_t::replace);
}

void Json::Expect(Kind wanted) const {
  // Indexed by Kind, so the names must keep the order of that enum.
  constexpr const char* NAMES[] = {"nothing", "true or false", "a number", "a text", "a list", "an object"};
  if (kind == wanted) return;
  throw ContentError(fmt::format("expected {}, found {}", NAMES[int(wanted)], NAMES[int(kind)]));
}

bool Json::AsBool() const {
  Expect(Kind::Bool);
  return number != 0;
}

double Json::AsDouble() const {
  Expect(Kind::Number);
  return number;
}

float Json::AsFloat() const {
  // Written as a negated <= so that NaN, for which every such comparison is false, is refused as
  // well. 1e39 is too large and throws.
  if (!(std::abs(AsDouble()) <= std::numeric_limits<float>::max())) {
    throw ContentError(fmt::format("{} is out of range", number));
  }
  return static_cast<float>(number);
}

int Json::AsInt() const {
  const std::int64_t whole = AsInt64();
  // 3000000000 passes AsInt64 but is above the largest 32-bit int, 2147483647, so it throws here.
  if (!std::in_range<int>(whole)) throw ContentError(fmt::format("{} is out of range", whole));
  return static_cast<int>(whole);
}

std::int64_t Json::AsInt64() const {
  // The check must precede the cast, which is undefined for a double outside the range of the
  // integer type.
  if (!IsWhole(AsDouble())) throw ContentError(fmt::format("expected a whole number, found {}", number));
  return static_cast<std::int64_t>(number);
}

const std::string& Json::AsString() const {
  Expect(Kind::String);
  return text;
}

const std::vector<Json>& Json::Items() const {
  Expect(Kind::Array);
  return items;
}

std::vector<Json>& Json::Items() {
  Expect(Kind::Array);
  return items;
}

const std::vector<Json::Member>& Json::Members() const {
  Expect(Kind::Object);
  return members;
}

std::vector<Json::Member>& Json::Members() {
  Expect(Kind::Object);
  return members;
}

const Json* Json::Find(std::string_view key) const {
  // Values other than objects have no members, so the loop finds nothing and no kind check is
  // needed.
  for (const Member& member : members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

Json* Json::Find(std::string_view key) {
  return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const {
  // One shared null outlives every call, so the reference stays valid and lookups can be chained
  // through absent members. A member that holds null looks the same as an absent one; At tells
  // them apart.
  static const Json NOTHING;
  const Json* found = Find(key);
  return found ? *found : NOTHING;
}

const Json& Json::At(std::string_view key) const {
  Expect(Kind::Object);
  if (const Json* found = Find(key)) return *found;
  throw ContentError(fmt::format("\"{}\" is missing", key));
}

Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) kind = Kind::Object;
  if (Json* found = Find(key)) return *found = std::move(value);
  // Members() throws for a list, a text or another value that is no object. The returned reference
  // holds only until members are next added or erased, since the vector may move its elements.
  Members().push_back({std::string(key), std::move(value)});
  return members.back().value;
}

void Json::Erase(std::string_view key) {
  std::erase_if(members, [&](const Member& member) { return member.key == key; });
}

}  // namespace engine
