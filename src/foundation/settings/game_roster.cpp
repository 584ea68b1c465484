/*
 * Turns the back end's catalog into the roster, and converts kinds between name, number and
 * displayed text. SetCharacters passes each item through ReadCharacter, which yields nothing for
 * an item to be skipped, then stores the character, indexes it by handle hash and finally sorts
 * the hashes for display.
 */
#include <algorithm>

#include "engine/scene/fields.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "foundation/utils/utils.h"

namespace TarvelonRunner {
namespace {

// A name's position is its kind number, so the order must match GetCommonKind() and its siblings;
// it is also the display order.
constexpr std::string_view KIND_NAMES[] = {"common", "rare", "legendary", "special"};
constexpr std::string_view CLASS_ENDING = "Character";

std::optional<CharacterData> ReadCharacter(const CatalogItem& item) {
  if (!item.itemClass.ends_with(CLASS_ENDING) || item.itemId.empty()) return std::nullopt;
  CharacterData data;
  engine::Within("catalog item \"" + item.itemId + "\"", [&] {
    engine::ReadValue(data, engine::Json::Parse(item.customData.empty() ? "{}" : item.customData),
                      engine::ReadContext::Tolerant());
  });
  // A multiplier that stays at its default of 0 drops the item without an error, as does a build
  // number above this one.
  if (data.minBuildRequired > Game::BUILD_NUMBER || data.strengthMultiplier == 0 || data.jumpMultiplier == 0 ||
      data.speedMultiplier == 0) {
    return std::nullopt;
  }
  data.name = item.displayName;
  data.description = item.description;
  // "RareCharacter" leaves "Rare", which gives 1; a bare "Character" leaves an empty name, which
  // gives -1.
  data.kind = Game::GetKind(item.itemClass.substr(0, item.itemClass.size() - CLASS_ENDING.size()));
  return data;
}

}  // namespace

void Game::SetCharacters(const std::vector<CatalogItem>& catalog, bool notify) {
  characters.clear();
  charactersHandlersHashes.clear();
  for (const CatalogItem& item : catalog) {
    const std::optional<CharacterData> data = ReadCharacter(item);
    if (!data) continue;
    // The deque is never cleared and growth at its end moves no element, so pointers from earlier
    // rosters stay valid.
    const Character& character = everyCharacter.emplace_back(item.itemId, *data);
    // The key is the hash, so two different handles with equal hashes are refused as well.
    if (!characters.emplace(character.HandlerHash(), &character).second) {
      throw engine::ContentError("catalog item \"" + item.itemId + "\": it is listed twice");
    }
    charactersHandlersHashes.push_back(character.HandlerHash());
  }
  if (characters.empty())
    throw engine::ContentError("catalog \"" + charactersCatalogName + "\": it has no usable character");

  // Stable, so that characters of one kind keep the catalog's order; unknown kinds, at -1, come
  // before common ones.
  std::ranges::stable_sort(charactersHandlersHashes, {}, [this](int hash) { return characters[hash]->Kind(); });
  const auto first = std::ranges::find(charactersHandlersHashes, Character::DEFAULT_HASH);
  // Swaps instead of shifting: commons A, B, redhead become redhead, B, A.
  if (first != charactersHandlersHashes.end()) std::iter_swap(first, charactersHandlersHashes.begin());
  if (notify) charactersListeners.Raise();
}

int Game::GetKind(const std::string& kindName) {
  const auto found = std::ranges::find(KIND_NAMES, StringUtils::ToLower(kindName));
  return found == std::end(KIND_NAMES) ? -1 : static_cast<int>(found - KIND_NAMES);
}

std::string Game::GetKindName(int kind) {
  if (kind < 0 || kind >= std::ssize(KIND_NAMES)) return "";
  // Kind 1 looks up the text "rareKind".
  return Tarvelon::I18N()->UI().Get(std::string(KIND_NAMES[kind]) + "Kind");
}

}  // namespace TarvelonRunner
