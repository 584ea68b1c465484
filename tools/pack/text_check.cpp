#include "pack/text_check.h"

#include <algorithm>
#include <span>

#include "engine/assets/package.h"
#include "engine/scene/content_check.h"
#include "foundation/i18n/i18n_bundle.h"

namespace pack {

void CheckTexts(const engine::Package& package, engine::ContentCheck& check) {
  using TarvelonRunner::I18NBundle;
  const auto read = [&](const std::string& name) {
    const engine::AssetEntry* entry = package.Find(name);
    check.MoveTo(package.Name() + "/" + name);
    return entry ? engine::Within(package.Name() + "/" + name,
                                  [&] { return I18NBundle::Flatten(package.Read(entry->file)); })
                 : I18NBundle::Texts();
  };
  // The base files are the English ones.
  const auto translations = std::span(I18NBundle::LANGUAGES).subspan(1);

  for (const engine::AssetEntry& entry : package.Entries()) {
    const auto isIn = [&](std::string language) { return entry.name.ends_with("-" + language); };
    if (std::ranges::any_of(translations, isIn)) continue;
    const I18NBundle::Texts base = read(entry.name);
    for (const auto& [key, text] : base) check.Declare("text", entry.name + "/" + key);

    for (const char* language : translations) {
      const I18NBundle::Texts translated = read(entry.name + "-" + language);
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
