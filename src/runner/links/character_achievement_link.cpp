/*
 * Finds the runner's controller once at creation and gives it to the achievements manager, then
 * forwards the controller's two death events while the component is enabled. Listeners are
 * registered with this component as their owner, so OnDisable can remove them without keeping
 * handles.
 */
#include "runner/links/character_achievement_link.h"

#include "engine/scene/scene_object.h"
#include "foundation/tarvelon.h"
#include "meta/achievements/achievements_manager.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {

void CharacterAchievementLink::OnCreate() {
  controller = &Object().Require<PlayerCharacterController>();
  Tarvelon::Achievements()->playerCharacterController = controller;
}

void CharacterAchievementLink::OnEnable() {
  controller->OnDead().Add(this, [] { Tarvelon::Achievements()->CharacterDead(); });
  controller->OnDeadUpdate().Add(this, [] { Tarvelon::Achievements()->CharacterDeadUpdate(); });
}

void CharacterAchievementLink::OnDisable() {
  controller->OnDead().RemoveAll(this);
  controller->OnDeadUpdate().RemoveAll(this);
}

}  // namespace TarvelonRunner
