/*
 * Reads a character's tuning from custom data and builds roster entries that take their hash and
 * mission from the handle.
 */
#include "foundation/settings/character.h"

#include "engine/scene/fields.h"
#include "meta/missions/character_mission.h"

namespace TarvelonRunner {

// Name, description and kind have no key here; ReadCharacter takes them from the catalog item.
void CharacterData::Describe(engine::Fields& fields) {
  fields.Add("strengthMultiplier", strengthMultiplier);
  fields.Add("jumpMultiplier", jumpMultiplier);
  fields.Add("speedMultiplier", speedMultiplier);
  fields.Add("minBuildRequired", minBuildRequired);
}

// Hash and mission read the member, since the parameter has been moved from; the member must stay
// declared first.
Character::Character(std::string handle, CharacterData data)
    : handler(std::move(handle)),
      handlerHash(engine::Hash(handler)),
      data(std::move(data)),
      mission(std::make_shared<CharacterMission>(handler)) {}

}  // namespace TarvelonRunner
