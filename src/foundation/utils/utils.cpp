/*
 * Small helpers for text, number ranges, the wall clock and whole files; they keep no state of
 * their own.
 */
#include "foundation/utils/utils.h"

#include "engine/core/clock.h"
#include "foundation/utils/interpolation.h"
#include "platform/files.h"

namespace TarvelonRunner {

std::string StringUtils::ToLower(std::string text) {
  // Only A to Z change, so the bytes of longer UTF-8 characters stay intact.
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

float MathUtils::Map(float value, float start1, float stop1, float start2, float stop2) {
  // `start1` and `stop1` must differ, as their difference is the divisor. Mapping 5 from 0..10 to
  // 100..200 gives 150.
  return Interpolation::Linear(start2, stop2, (value - start1) / (stop1 - start1));
}

std::int64_t DateTimeExtensions::CurrentTimeMillis() {
  return engine::Use<engine::WallClock>().UtcMillis();
}

std::string SaveAndLoadFiles::LoadStringFile(const std::string& path) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";
  const std::optional<std::string> text = platform::ReadFile(path);
  if (!text) throw std::runtime_error("cannot read " + path);
  // A leading mark would otherwise become part of the text.
  return text->substr(text->starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0);
}

void SaveAndLoadFiles::SaveStringToFile(const std::string& path, std::string_view data) {
  platform::ReplaceFile(path, data);
}

}  // namespace TarvelonRunner
