#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "foundation/i18n/languages.h"

namespace TarvelonRunner {

/// What can stand for a "{0}" in a text.
using FormatArgument = std::variant<std::string, int, long, double>;

/// Replaces each "{N}" or "{N:format}" by argument N, and "{{" and "}}" by a brace. Numbers take the formats "000",
/// "0.00", "D3", "F1" and "N0", and are written alike in every language. Throws for a placeholder with no argument.
std::string FormatText(std::string_view format, const std::vector<FormatArgument>& args);

/// The texts of one domain in one language. A key that its file lacks is looked up in the parent language's file and
/// at last in the base file.
class I18NBundle {
 public:
  enum class CaseType { UNMODIFIED, ALL_LOWER, ALL_UPPER, FIRST_LETTER_UPPER, TITLE_CASE };
  friend constexpr std::string_view EnumNames(CaseType) {
    return "UNMODIFIED ALL_LOWER ALL_UPPER FIRST_LETTER_UPPER TITLE_CASE";
  }
  using Texts = std::map<std::string, std::string, std::less<>>;

  /// English, the language of the base files, and then each that the content has texts in ("ui-de.json"), as the build
  /// finds them; the asset compiler makes sure that each has a file beside every base file.
  static constexpr const char* LANGUAGES[] = {TARVELON_LANGUAGES};
  static constexpr const char* BASE_LANGUAGE = LANGUAGES[0];
  /// What the asset compiler asks of each language: a label "language_CODE" in the settings' picker.
  static constexpr const char* PICKER_LABEL = "label of the language picker";

  /// Throws a ContentError when the domain has no base file, or a file is malformed.
  static std::unique_ptr<I18NBundle> CreateBundle(const std::string& invariantResourceFilePath,
                                                  const std::string& cultureInfoName = "");
  /// The texts of a JSON file, with the keys of nested objects joined by "-". Throws for a key that comes twice.
  static Texts Flatten(std::string_view json);

  /// Throws a ContentError for an unknown key.
  const std::string& Get(std::string_view key) const;
  std::string Get(std::string_view key, CaseType caseType) const;
  std::string Format(std::string_view key, const std::vector<FormatArgument>& args) const {
    return FormatText(Get(key), args);
  }
  std::string Format(std::string_view key, CaseType caseType, const std::vector<FormatArgument>& args) const {
    return FormatText(Get(key, caseType), args);
  }
  /// The culture of this bundle's own file; empty for the base file.
  const std::string& CultureInfo() const { return cultureInfo; }

 private:
  static std::unique_ptr<I18NBundle> LoadChain(const std::string& path, const std::string& culture);

  std::string cultureInfo;
  std::string desiredCultureInfo;
  std::unique_ptr<I18NBundle> parent;
  Texts properties;
};

}  // namespace TarvelonRunner
