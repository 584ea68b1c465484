/*
 * Reads JSON into the fields that a Describe method has listed, and copies such fields between two
 * objects of one type. Fields holds untyped pointers and leaves the conversion to the functions
 * stored beside them, which for plain values end in the ReadPlain overloads. Bad content throws,
 * so a failed read can leave earlier fields already changed.
 */
#include "engine/scene/fields.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "engine/core/color_text.h"

namespace engine {
namespace {

std::array<float, 4> ReadNumbers(const Json& json, size_t fewest, size_t most) {
  const std::vector<Json>& items = json.Items();
  if (items.size() < fewest || items.size() > most) {
    throw ContentError(fmt::format("expected {} numbers, found {}", most, items.size()));
  }
  // Numbers left out stay 0: [4, 5] read as a Vec3 gets depth 0. The size check above keeps the
  // transform inside the array, so `most` must not exceed 4.
  std::array<float, 4> numbers{};
  std::ranges::transform(items, numbers.begin(), &Json::AsFloat);
  return numbers;
}

}  // namespace

Tracked* CopyMap::Find(Tracked* original) const {
  // Null is never a key, since Add takes references, so a null reference stays null in the copy.
  const auto found = copies.find(original);
  return found == copies.end() ? original : found->second;
}

void Fields::Read(const Json& json, const ReadContext& context) const {
  for (const Json::Member& member : json.Members()) {
    const auto field = std::ranges::find(list, member.key, &Field::name);
    if (field == list.end() && context.IsTolerant()) continue;
    if (field == list.end()) throw ContentError(fmt::format("unknown field \"{}\"", member.key));
    Within(member.key, [&] { field->read(field->value, member.value, context); });
  }
  for (const Field& field : list) {
    // An explicit null counts as missing too.
    if (field.required && json[field.name].IsNull()) throw ContentError(fmt::format("\"{}\" is missing", field.name));
  }
}

void Fields::CopyFrom(const Fields& original, const CopyMap& map) const {
  // Fields are paired by position, not by name, so Describe must list the same fields in the same
  // order for both objects.
  for (size_t i = 0; i < list.size(); ++i) list[i].copy(list[i].value, original.list.at(i).value, map);
}

void ReadPlain(bool& value, const Json& json) {
  value = json.AsBool();
}

void ReadPlain(int& value, const Json& json) {
  value = json.AsInt();
}

void ReadPlain(std::int64_t& value, const Json& json) {
  value = json.AsInt64();
}

void ReadPlain(float& value, const Json& json) {
  value = json.AsFloat();
}

void ReadPlain(double& value, const Json& json) {
  value = json.AsDouble();
}

void ReadPlain(std::string& value, const Json& json) {
  value = json.AsString();
}

void ReadPlain(Vec2& value, const Json& json) {
  if (json.IsNumber()) {
    value = {json.AsFloat(), json.AsFloat()};
    return;
  }
  const auto numbers = ReadNumbers(json, 2, 2);
  value = {numbers[0], numbers[1]};
}

void ReadPlain(Vec3& value, const Json& json) {
  const auto numbers = ReadNumbers(json, 2, 3);
  value = {numbers[0], numbers[1], numbers[2]};
}

void ReadPlain(Rect& value, const Json& json) {
  const auto numbers = ReadNumbers(json, 4, 4);
  value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void ReadPlain(Color& value, const Json& json) {
  const std::optional<Color> color = ParseColor(json.AsString());
  if (!color) throw ContentError(fmt::format("\"{}\" is no colour (#rrggbb or #rrggbbaa)", json.AsString()));
  value = *color;
}

void ReadPlain(Layer& value, const Json& json) {
  value = LayerNamed(json.AsString());
}

void ReadPlain(Json& value, const Json& json) {
  value = json;
}

// For "right" in "left right", the first word ends at 4 and differs, so start becomes 5 and index
// 1; the second ends at 10 and matches, giving 1. The result is cast to the enumeration, so the
// names must follow the order of its values.
int ReadEnumIndex(std::string_view names, const Json& json) {
  int index = 0;
  for (size_t start = 0; start < names.size(); ++index) {
    const size_t end = std::min(names.find(' ', start), names.size());
    if (names.substr(start, end - start) == json.AsString()) return index;
    start = end + 1;
  }
  throw ContentError(fmt::format("\"{}\" is not one of: {}", json.AsString(), names));
}

}  // namespace engine
