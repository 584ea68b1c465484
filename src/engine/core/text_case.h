#pragma once

#include <string>
#include <string_view>

namespace engine {

// Case changes of UTF-8 text. A culture is a locale name such as "de-DE" or "tr-TR"; an empty one means the device's,
// which also serves where none is given.

std::string ToLower(std::string_view text, const std::string& culture);
std::string ToUpper(std::string_view text, const std::string& culture);
/// Upper-cases the first letter only, by the device's rules.
std::string UpperFirstLetter(std::string_view text);
/// Lower-cases the whole text by the device's rules, then gives each word a capital by the culture's.
std::string ToTitle(std::string_view text, const std::string& culture);

}  // namespace engine
