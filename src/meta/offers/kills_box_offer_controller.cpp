/*
 * Builds the sentence about the victims from a translated pattern, chosen by how many are named
 * and how many remain. `Sentence` is static and works from its arguments alone, while `Set` feeds
 * it the player's count and list and writes the result.
 */
#include "meta/offers/kills_box_offer_controller.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "foundation/i18n/i18n_bundle.h"
#include "foundation/i18n/i18n_manager.h"
#include "foundation/profile/player.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

std::string KillsBoxOfferController::Sentence(const I18NBundle& texts, int kills,
                                              const std::vector<std::string>& names) {
  // By the number of names, and then of further kills: none, one, more.
  constexpr const char* KEYS[3][3] = {{"killsSingular", "killsSingular", "killsPlural"},
                                      {"killsOne", "killsOneAndSingular", "killsOneAndPlural"},
                                      {"killsTwo", "killsTwoAndSingular", "killsTwoAndPlural"}};
  const int named = std::min(static_cast<int>(names.size()), 2);
  std::vector<FormatArgument> arguments(names.begin(), names.begin() + named);
  // The number always comes last, after the names, so a pattern finds it at position 0, 1 or 2
  // depending on how many are named.
  arguments.emplace_back(kills - named);
  // With 5 kills and 3 names, two are named and 3 remain, which is held to 2 and picks
  // "killsTwoAndPlural" with the number 3. The lower bound keeps the index inside the table if
  // there are fewer kills than names.
  return texts.Format(KEYS[named][std::clamp(kills - named, 0, 2)], arguments);
}

void KillsBoxOfferController::Describe(engine::Fields& fields) {
  fields.Require("text", text);
}

void KillsBoxOfferController::Set() {
  const Player& player = *Tarvelon::Player();
  text->SetText(Sentence(Tarvelon::I18N()->UI(), player.KillsCount(), player.KillsList()));
}

}  // namespace TarvelonRunner
