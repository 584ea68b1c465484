#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace TarvelonRunner {

namespace StringUtils {

/// A text that may be absent.
using Nullable = std::optional<std::string_view>;

constexpr bool IsEmpty(std::string_view s) {
  return s.empty();
}
constexpr bool IsNullOrEmpty(Nullable s) {
  return !s || s->empty();
}
/// Plain equality, character by character, of two texts of the same length, at least 1. It walks both halves at
/// once, so a difference near the end is found as soon as one near the start.
constexpr bool InternalCompare(std::string_view s0, std::string_view s1) {
  const std::size_t half = s0.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    if (s0[i] != s1[i] || s0[half + i] != s1[half + i]) return false;
  }
  return s0.back() == s1.back();
}
constexpr bool CompareNotNulls(std::string_view s0, std::string_view s1) {
  return s0.size() == s1.size() && (s0.empty() || InternalCompare(s0, s1));
}
constexpr bool Compare(Nullable s0, Nullable s1) {
  return s0 && s1 ? CompareNotNulls(*s0, *s1) : !s0 && !s1;
}
/// Two empty texts are not equal here, so a name that is not set matches nothing.
constexpr bool CompareNotNullsNorEmpties(std::string_view s0, std::string_view s1) {
  return !s0.empty() && s0.size() == s1.size() && InternalCompare(s0, s1);
}
/// For handles and other names in ASCII.
std::string ToLower(std::string text);

}  // namespace StringUtils

namespace MathUtils {

/// Maps one range onto another, without clamping.
float Map(float value, float start1, float stop1, float start2, float stop2);

}  // namespace MathUtils

namespace DateTimeExtensions {

/// Instants are milliseconds since this one, in UTC.
inline constexpr std::int64_t Jan1st1970 = 0;
std::int64_t CurrentTimeMillis();

}  // namespace DateTimeExtensions

/// Whole files of UTF-8. Both throw when the file system refuses.
namespace SaveAndLoadFiles {

std::string LoadStringFile(const std::string& path);
void SaveStringToFile(const std::string& path, std::string_view data);

}  // namespace SaveAndLoadFiles

}  // namespace TarvelonRunner
