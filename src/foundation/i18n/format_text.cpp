/*
 * Fills the placeholders of a text in a single pass from left to right. FormatText finds them,
 * Substitute picks the argument and FormatNumber writes a number by its format; text put in is not
 * searched again for braces.
 */
#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/core/errors.h"
#include "foundation/i18n/i18n_bundle.h"

namespace TarvelonRunner {
namespace {

int NumberIn(std::string_view text, int otherwise) {
  int number = otherwise;
  // Stops at the first character that is no digit, so "0:000" gives 0; text without a leading
  // number leaves the fallback.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::string FormatNumber(double number, std::string_view format) {
  if (format.empty()) return fmt::format("{}", number);
  const char letter = format[0];
  const std::string_view whole = format.substr(0, format.find('.'));
  const int digits = letter == 'D' ? NumberIn(format.substr(1), 1) : letter == '0' ? int(whole.size()) : 1;
  const int decimals = letter == 'F' || letter == 'N' ? NumberIn(format.substr(1), 2)
                                                      : int(std::ranges::count(format.substr(whole.size()), '0'));

  // The width counts the point and the decimals: "0.00" asks for 1 + 3 places, and 7 under "000"
  // becomes 007. The sign is added last so that it takes no place.
  std::string text = fmt::format("{:0{}.{}f}", std::abs(number), digits + (decimals > 0 ? decimals + 1 : 0), decimals);
  if (letter == 'N') {
    // 1234567 gets a comma at 4, then at 1: 1,234,567.
    for (int at = int(std::min(text.find('.'), text.size())) - 3; at > 0; at -= 3) text.insert(at, ",");
  }
  return number < 0 ? "-" + text : text;
}

std::string Substitute(std::string_view placeholder, const std::vector<FormatArgument>& args) {
  // An unreadable number becomes -1, which as a size_t is too large for any list and fails the
  // test below.
  const auto index = static_cast<size_t>(NumberIn(placeholder, -1));
  if (index >= args.size()) throw engine::ContentError(fmt::format("there is no argument for {{{}}}", placeholder));
  const size_t colon = placeholder.find(':');
  const std::string_view format = colon == std::string_view::npos ? "" : placeholder.substr(colon + 1);
  return std::visit(
      [&]<class T>(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else {
          return FormatNumber(static_cast<double>(value), format);
        }
      },
      args[index]);
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<FormatArgument>& args) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const std::string_view rest = format.substr(i);
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      text += format[i++];
    } else if (const size_t close = rest.find('}'); rest[0] == '{' && close != std::string_view::npos) {
      text += Substitute(rest.substr(1, close - 1), args);
      // Stops on the closing brace; the loop's own step passes it.
      i += close;
    } else {
      text += rest[0];
    }
  }
  return text;
}

}  // namespace TarvelonRunner
