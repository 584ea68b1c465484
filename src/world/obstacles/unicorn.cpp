/*
 * Turns the events of a unicorn's animation into stars, a kick and the end of the slow motion.
 * Both classes listen to their skeleton while enabled and react to the same two event names. The
 * obstacle effect kicks only a runner remembered from a contact, and spends its slow area. The
 * controller needs no contact, picks its runner at the moment of the kick, and reports progress to
 * the missions.
 */
#include "world/obstacles/unicorn.h"

#include "engine/audio/audio_clip.h"
#include "engine/render/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/profile/session.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"
#include "meta/missions/characters_missions_managers.h"
#include "runner/player/player_character_controller.h"
#include "world/obstacles/slow_time_scale_area.h"

namespace TarvelonRunner {
namespace {

constexpr std::string_view PARTICLES_EVENT = "Particles";
constexpr std::string_view HIT_EVENT = "Hit";

// Muting drops only the sound; the impulse is given either way.
void Kick(PlayerCharacterController& runner, const SoundClip& sound) {
  if (!Tarvelon::Audio()->Muted()) Tarvelon::SoundEmitter()->PlayOneShot(sound);
  runner.ApplyImpulse();
}

}  // namespace

void UnicornKickEvent::Describe(engine::Fields& fields) {
  ObstacleCustomEvent::Describe(fields);
  fields.Require("particles", particles);
  fields.Require("sound", sound);
  fields.Require("slowMoArea", slowMoArea);
  fields.Require("skeletonAnimation", skeletonAnimation);
}

void UnicornKickEvent::Enable() {
  // Being re-armed must not subscribe it twice.
  Disable();
  skeletonAnimation->State().eventListeners.Add(this, &UnicornKickEvent::HandleAnimationEvent);
  // A kick spends the area, which leaves it ignoring collisions, so re-arming has to open it
  // again.
  slowMoArea->EnableCollision();
}

void UnicornKickEvent::Disable() {
  skeletonAnimation->State().eventListeners.Remove(this, &UnicornKickEvent::HandleAnimationEvent);
}

void UnicornKickEvent::Collided(const ObstacleContact& contact) {
  // Only remembers the runner, since the kick waits for the animation. A contact by anyone else
  // stores null, and "Hit" then passes without a kick.
  characterController = contact.Runner();
}

void UnicornKickEvent::HandleAnimationEvent(const std::string& name) {
  if (name == PARTICLES_EVENT) particles->Play();
  if (name != HIT_EVENT || !characterController) return;
  Kick(*characterController, sound);
  // Time returns to normal with the kick, and a runner still inside cannot slow it again until the
  // effect is re-armed or the area is enabled anew.
  slowMoArea->Spend();
}

void UnicornController::Describe(engine::Fields& fields) {
  fields.Require("skeletonAnimation", skeletonAnimation);
  fields.Require("slowMoArea", slowMoArea);
  fields.Require("explosion", explosion);
  fields.Require("kickSound", kickSound);
  fields.Add("playerController", playerController);
}

void UnicornController::OnEnable() {
  skeletonAnimation->State().eventListeners.Add(this, &UnicornController::HandleAnimationEvent);
}

void UnicornController::OnDisable() {
  skeletonAnimation->State().eventListeners.Remove(this, &UnicornController::HandleAnimationEvent);
}

const engine::Animation* UnicornController::idleAnimation() const {
  return skeletonAnimation->Data()->FindAnimation("idle");
}

const engine::Animation* UnicornController::activeAnimation() const {
  return skeletonAnimation->Data()->FindAnimation("active");
}

void UnicornController::HandleAnimationEvent(const std::string& name) {
  if (name == PARTICLES_EVENT) explosion->Play();
  if (name != HIT_EVENT) return;
  // The session's runner is looked up only at "Hit", and has to exist by then if no
  // `playerController` is set.
  Kick(playerController ? *playerController : *Tarvelon::Session()->characterController, kickSound);
  // Unlike Spend, this leaves the area open, so a part that enters later can slow time again.
  slowMoArea->StopSlowTime();
  Tarvelon::CharactersMissions()->LegendaryProgress();
}

}  // namespace TarvelonRunner
