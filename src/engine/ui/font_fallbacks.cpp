/*
 * Finds a font for a character that the text's own font lacks. The list of fonts is read on the
 * first question and each font when its turn first comes; both are kept afterwards.
 */
#include "engine/ui/font_fallbacks.h"

#include <hb.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/core/log.h"

namespace engine {

void FontFallbacks::ReadChain() {
  // Set before anything is read, so a missing package or a bad list leaves an empty chain and is
  // not tried again for every letter.
  chain.emplace();
  Assets& assets = Use<Assets>();
  const std::string packageName(PACKAGE);
  if (!std::filesystem::exists(std::filesystem::path(assets.Directory()) / (packageName + Package::FILE_ENDING))) {
    return;
  }
  try {
    const Json list = assets.ReadDocument(packageName + "/" + std::string(CHAIN), DataAsset::KIND);
    for (const Json& line : list.At("fonts").Items()) {
      Member& member = chain->emplace_back();
      member.name = line.At("font").AsString();
      for (const Json& script : line.At("scripts").Items()) {
        member.scripts.push_back(hb_script_from_string(script.AsString().c_str(), -1));
      }
      if (const Json* embolden = line.Find("embolden")) member.embolden = embolden->AsFloat();
    }
  } catch (const ContentError& error) {
    // A list that fails halfway is dropped whole.
    chain->clear();
    LogError("Letters that the game's fonts lack cannot be drawn: {}", error.what());
  }
}

const Font* FontFallbacks::Opened(Member& member, const Font& beside) {
  // `beside` matters only on the call that reads the font; later ones get it as it was fitted
  // then.
  if (!member.font && !member.broken) {
    try {
      const Package& package = Use<Assets>().Open(PACKAGE);
      const AssetEntry* entry = package.Find(member.name, Font::KIND);
      if (!entry) throw ContentError("there is no font " + member.name);
      member.font = std::make_unique<Font>(package.Read(entry->file));
      member.font->FitBeside(beside.CapHeight(), member.embolden);
    } catch (const ContentError& error) {
      member.broken = true;
      LogError("The fallback font {} cannot be read: {}", member.name, error.what());
    }
  }
  return member.font.get();
}

const Font* FontFallbacks::For(char32_t character, std::uint32_t script, std::uint32_t ownScript, const Font& font) {
  if (!chain) ReadChain();
  const auto meantFor = [](const Member& member, std::uint32_t wanted) {
    return std::ranges::find(member.scripts, wanted) != member.scripts.end();
  };
  const auto rank = [&](const Member& member) {
    // With script Arab and own script Zyyy, a font listing both ranks 0, one with only Zyyy ranks
    // 1 and one with neither 2.
    return meantFor(member, script) ? 0 : meantFor(member, ownScript) ? 1 : 2;
  };
  // By rank, so that a letter opens only the fonts meant for it unless none of them has it.
  for (int pass = 0; pass < 3; ++pass) {
    for (Member& member : *chain) {
      if (rank(member) != pass) continue;
      // The chain owns the font and keeps its members once it is read, so the pointer lasts as
      // long as the chain does.
      if (const Font* found = Opened(member, font); found && found->CanDraw(character)) return found;
    }
  }
  return nullptr;
}

int FontFallbacks::OpenCount() const {
  return chain ? static_cast<int>(
                     std::ranges::count_if(*chain, [](const Member& member) { return member.font != nullptr; }))
               : 0;
}

}  // namespace engine
