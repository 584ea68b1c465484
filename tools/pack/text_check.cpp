/*
 * Compares the translated text files of a package with their base files, and reports to the
 * ContentCheck. The names alone tell first which entries are translations and which languages
 * exist; then each base file is read and its keys are compared with each translation in both
 * directions.
 */
#include "pack/text_check.h"

#include <set>

#include "engine/assets/package.h"
#include "engine/scene/content_check.h"
#include "foundation/i18n/i18n_bundle.h"

namespace pack {

void CheckTexts(const engine::Package& package, engine::ContentCheck& check) {
  using TarvelonRunner::I18NBundle;
  // The name must be an entry of the package, as the result of Find is used unchecked. Moving the
  // check first places later failures at this file.
  const auto read = [&](const std::string& name) {
    const engine::AssetEntry* entry = package.Find(name);
    check.MoveTo(package.Name() + "/" + name);
    return engine::Within(package.Name() + "/" + name, [&] { return I18NBundle::Flatten(package.Read(entry->file)); });
  };
  // A translation is named after its base file and its language, as "ui-de" beside "ui" or "daily-missions-de" beside
  // "daily-missions". Every language that one base file has, every base file must have.
  std::set<std::string> languages, translations;
  for (const engine::AssetEntry& base : package.Entries()) {
    for (const engine::AssetEntry& entry : package.Entries()) {
      // No base file may be named like another plus a hyphen and more: beside "daily",
      // "daily-missions" would count as its translation into "missions".
      if (entry.name.size() > base.name.size() + 1 && entry.name.starts_with(base.name + "-")) {
        languages.insert(entry.name.substr(base.name.size() + 1));
        translations.insert(entry.name);
      }
    }
  }

  // The base language joins just for the picker labels. It is taken out again below, or each base
  // file would need a translation into it.
  languages.insert(I18NBundle::BASE_LANGUAGE);
  check.MoveTo(package.Name());
  for (const std::string& language : languages)
    check.Require(language, I18NBundle::PICKER_LABEL, "language_" + language);
  languages.erase(I18NBundle::BASE_LANGUAGE);

  for (const engine::AssetEntry& entry : package.Entries()) {
    if (translations.contains(entry.name)) continue;
    const I18NBundle::Texts base = read(entry.name);
    for (const auto& [key, text] : base) check.Declare("text", entry.name + "/" + key);

    for (const std::string& language : languages) {
      const std::string name = entry.name + "-" + language;
      if (!package.Find(name)) {
        check.MoveTo(package.Name());
        check.Fail(name, "the language \"" + language + "\" has no file beside this base file");
        continue;
      }
      const I18NBundle::Texts translated = read(name);
      for (const auto& [key, text] : base) {
        if (!translated.contains(key)) check.Fail(key, "this language lacks the text");
      }
      for (const auto& [key, text] : translated) {
        if (!base.contains(key)) check.Fail(key, "the base file has no such key");
      }
    }
  }
}

}  // namespace pack
