/*
 * Builds a chain of text bundles, from the wanted culture down to the base file, and answers a key
 * from the first one that has it. Flatten turns each JSON file into one flat map, LoadChain links
 * the maps, and Get walks along the parents.
 */
#include "foundation/i18n/i18n_bundle.h"

#include "engine/core/text_case.h"
#include "foundation/packages/asset_package_store.h"

namespace TarvelonRunner {
namespace {

using engine::ContentError;

constexpr const char* PACKAGE = "i18n";

void FlattenInto(I18NBundle::Texts& texts, const engine::Json& object, const std::string& prefix) {
  for (const auto& [name, value] : object.Members()) {
    const std::string key = prefix + name;
    if (value.IsObject()) {
      // {"menu": {"play": "Go"}} yields the key menu-play; a top-level "menu-play" beside it would
      // be the same key and throw.
      FlattenInto(texts, value, key + "-");
    } else if (!value.IsString()) {
      throw ContentError(key + ": expected a text");
    } else if (!texts.emplace(key, value.AsString()).second) {
      throw ContentError(key + ": the key comes twice");
    }
  }
}

}  // namespace

I18NBundle::Texts I18NBundle::Flatten(std::string_view json) {
  Texts texts;
  FlattenInto(texts, engine::Json::Parse(json), "");
  return texts;
}

std::unique_ptr<I18NBundle> I18NBundle::CreateBundle(const std::string& invariantResourceFilePath,
                                                     const std::string& cultureInfoName) {
  // Makes sure that LoadChain finds at least the base file, so head is not null below.
  if (!AssetPackageStore::Contains(PACKAGE, invariantResourceFilePath)) {
    throw ContentError("there is no text bundle \"" + invariantResourceFilePath + "\"");
  }
  std::unique_ptr<I18NBundle> head = LoadChain(invariantResourceFilePath, cultureInfoName);
  head->desiredCultureInfo = cultureInfoName;
  return head;
}

std::unique_ptr<I18NBundle> I18NBundle::LoadChain(const std::string& path, const std::string& culture) {
  const size_t hyphen = culture.rfind('-');
  // Shortens the culture at its last hyphen until it is empty: pt-BR, pt, then the base file.
  auto parent =
      culture.empty() ? nullptr : LoadChain(path, hyphen == std::string::npos ? "" : culture.substr(0, hyphen));
  const std::string name = culture.empty() ? path : path + "-" + culture;
  const auto file = AssetPackageStore::LoadAsset<engine::TextAsset>(PACKAGE, name);
  // A culture without a file drops out of the chain. If only pt has one, pt-BR gets the bundle of
  // pt, whose CultureInfo says pt.
  if (!file) return parent;

  auto bundle = std::make_unique<I18NBundle>();
  bundle->cultureInfo = culture;
  bundle->parent = std::move(parent);
  bundle->properties = engine::Within(name, [&] { return Flatten(file->text); });
  return bundle;
}

// The reference lives as long as the bundle that holds the text.
const std::string& I18NBundle::Get(std::string_view key) const {
  if (const auto found = properties.find(key); found != properties.end()) return found->second;
  if (!parent) throw ContentError("Can't find bundle key " + std::string(key));
  return parent->Get(key);
}

std::string I18NBundle::Get(std::string_view key, CaseType caseType) const {
  const std::string& text = Get(key);
  // The culture is that of this bundle, even for a text that came from a parent.
  switch (caseType) {
    case CaseType::ALL_LOWER:
      return engine::ToLower(text, cultureInfo);
    case CaseType::ALL_UPPER:
      return engine::ToUpper(text, cultureInfo);
    case CaseType::FIRST_LETTER_UPPER:
      return engine::UpperFirstLetter(text);
    case CaseType::TITLE_CASE:
      return engine::ToTitle(text, cultureInfo);
    case CaseType::UNMODIFIED:
      break;
  }
  return text;
}

}  // namespace TarvelonRunner
