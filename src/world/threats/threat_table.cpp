/*
 * Reads the entries of the threat table and checks each one by itself. Faults go to a callback and
 * the checks carry on after it, so one pass can report several, unless the callback throws.
 * Comparisons between entries are not made here.
 */
#include "world/threats/threat_table.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/fields.h"
#include "foundation/i18n/i18n_bundle.h"

namespace TarvelonRunner {
namespace {

bool IsMadeOf(std::string_view text, bool (*allowed)(char)) {
  // The test for empty text is needed because all_of holds for an empty range.
  return !text.empty() && std::ranges::all_of(text, allowed);
}

}  // namespace

void ThreatViewers::Describe(engine::Fields& fields) {
  fields.Require("word", word);
  fields.Require("rank", rank);
  fields.Require("label", label);
}

void ThreatViewers::Check(const std::string& place, const ThreatFault& fault) const {
  if (!IsMadeOf(word, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; })) {
    fault(place + ": word", fmt::format("\"{}\" is not upper-case letters, digits and underscores", word));
  }
  for (const char* language : I18NBundle::LANGUAGES) {
    const auto words = label.find(language);
    // An empty text counts as missing, so each of the game's languages needs words of its own.
    if (words == label.end() || words->second.empty()) {
      fault(place + ": label", std::string("there are no words in the language ") + language);
    }
  }
  for (const auto& [language, words] : label) {
    // The reverse of the loop above: a mistyped language key is reported here, besides the
    // language that it leaves without words.
    if (!std::ranges::count(I18NBundle::LANGUAGES, language)) {
      fault(place + ": label", "the game speaks no language " + language);
    }
  }
}

void ThreatEntry::Describe(engine::Fields& fields) {
  fields.Require("name", name);
  fields.Require("chunks", chunks);
  fields.Add("icon", icon);
  fields.Require("behaviour", behaviour);
  fields.Add("viewers", viewers);
}

void ThreatEntry::Check(const std::string& place, const ThreatFault& fault) const {
  // The name goes into the addresses of content.
  if (!IsMadeOf(name, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; })) {
    fault(place, fmt::format("the name \"{}\" is not lower-case letters, digits and hyphens", name));
  }
  if (chunks.empty()) fault(place + ": chunks", "it names no set of chunks");
  // An entry without viewers is valid and skips their checks.
  if (viewers) viewers->Check(place + ": viewers", fault);
}

}  // namespace TarvelonRunner
