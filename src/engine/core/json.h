#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"

namespace engine {

/// A JSON value whose objects keep their order. It keeps the JSON library, which is slow to compile, out of headers.
/// Reading a value as a kind that it is not throws a ContentError.
class Json {
 public:
  struct Member;

  Json();
  Json(bool value);
  Json(double value);
  /// Keeps the short decimal form: 0.1f is written as 0.1.
  Json(float value);
  template <std::integral T>
  Json(T value) : Json(static_cast<double>(value)) {}
  Json(std::string value);
  Json(std::string_view value);
  Json(const char* value);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  static Json Array(std::vector<Json> items = {});
  static Json Object(std::initializer_list<Member> members = {});
  /// Accepts comments. Throws a ContentError that gives line and column.
  static Json Parse(std::string_view text);
  /// On one line unless `indent` is given.
  std::string Dump(int indent = -1) const;

  bool IsNull() const { return kind == Kind::Null; }
  bool IsBool() const { return kind == Kind::Bool; }
  bool IsNumber() const { return kind == Kind::Number; }
  bool IsString() const { return kind == Kind::String; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsObject() const { return kind == Kind::Object; }

  bool AsBool() const;
  double AsDouble() const;
  /// These three also throw for a number that does not fit the type.
  float AsFloat() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  const std::string& AsString() const;
  const std::vector<Json>& Items() const;
  std::vector<Json>& Items();
  const std::vector<Member>& Members() const;
  std::vector<Member>& Members();

  /// Null when this is no object or has no such member.
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  /// The member, or a null value.
  const Json& operator[](std::string_view key) const;
  /// The member; throws a ContentError that names it when it is missing.
  const Json& At(std::string_view key) const;
  /// Adds or replaces a member. A null value becomes an object first.
  Json& Set(std::string_view key, Json value);
  void Erase(std::string_view key);

  bool operator==(const Json& other) const;

 private:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  void Expect(Kind wanted) const;

  Kind kind = Kind::Null;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<Member> members;
};

struct Json::Member {
  std::string key;
  Json value;

  bool operator==(const Member&) const = default;
};

}  // namespace engine
