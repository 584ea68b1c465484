// The runner's animations, and the small effects around it.

#include <algorithm>

#include "engine/core/color_text.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "runner/effects/character_sound_controller.h"
#include "runner/player/player_character_controller.h"

namespace TarvelonRunner {
namespace {

// Idle, run, jump, fall and laugh share the gait track, so setting one of them replaces another.
// Dances and hits lie on the gesture track and can play while the gait goes on.
constexpr int GAIT_TRACK = 0;
constexpr int GESTURE_TRACK = 1;
constexpr int SQUASH_TRACK = 2;
constexpr int DANCES = 5;
// The stride follows the speed all the way down, but a runner who was stopped waits for an animation's step or end,
// which a time scale of 0 or below would never bring: at a standstill the tuning gives a hair below 0.
constexpr float SLOWEST_ANIMATION = 0.1f;
// Used both to build a dance's name and to recognise one on the gesture track, so a hit playing
// there is not taken for a dance.
constexpr std::string_view DANCE = "dancing";
constexpr float INTERRUPTED_DANCE_SPEED = 100;
constexpr std::string_view LAUGH = "laughting";
// Ahead of the runner, who runs towards positive x.
constexpr engine::Vec3 MOVEMENT_EFFECT_OFFSET{1.5f, 0, 0};

}  // namespace

void PlayerCharacterController::SetAnimation(int track, std::string_view name, bool loop) {
  skeletonAnimation->State().SetAnimation(track, name, loop);
}

void PlayerCharacterController::StopAnimations() {
  skeletonAnimation->State().ClearTracks();
}

// The check for data comes first, because the state is only read once a skeleton is there.
float PlayerCharacterController::AnimationTimeScale() const {
  return skeletonAnimation->Data() ? skeletonAnimation->State().timeScale : 0;
}

// At initialSpeed this gives initialAnimationTimeScale and at maxSpeed the maximum. With scales of
// 1 to 1.5 over speeds of 10 to 20, the multiplier is 0.05 and a runner at 16 is animated at 1.3.
void PlayerCharacterController::UpdateAnimationSpeed() {
  skeletonAnimation->State().timeScale = std::max(
      SLOWEST_ANIMATION, initialAnimationTimeScale + (actualSpeed - initialSpeed) * animationTimeScaleMultiplier);
}

void PlayerCharacterController::HandleAnimationEvent(const std::string& name) {
  animationEventsListeners.Raise(name);
  // Only a flag, so two steps between two pushes count as one. Move() clears it when it pushes,
  // and leaves it alone in body states that push continuously.
  if (name == "DoStep") step = true;
}

void PlayerCharacterController::SetIdleAnimation() {
  if (IsSatanin()) SetAnimation(GAIT_TRACK, LAUGH, false);
  // Added and not set, so that idle waits for the laugh instead of cutting it off.
  skeletonAnimation->State().AddAnimation(GAIT_TRACK, "idle", true);
}

void PlayerCharacterController::SetLaughingAnimation(std::function<void()> onComplete) {
  skeletonAnimation->State().completeListeners.Add(this, [this, onComplete](const engine::Animation&) {
    skeletonAnimation->State().completeListeners.RemoveAll(this);
    onComplete();
  });
  // Not looped, because the run waits for its completion. The listener is already in place when it
  // starts.
  SetAnimation(GAIT_TRACK, LAUGH, false);
}

void PlayerCharacterController::Dance() {
  if (!IsIn(IDLE_STATE)) return;
  const std::string name = std::string(DANCE) + std::to_string(engine::Random().Range(1, DANCES + 1));
  // A skeleton need not have every dance. If the drawn one, say dancing3, is missing, neither the
  // dance nor the cheer is played, and no other is drawn.
  if (!skeletonAnimation->Data()->FindAnimation(name)) return;
  SetAnimation(GESTURE_TRACK, name, false);
  soundController->PlayCheer();
}

void PlayerCharacterController::PlayHitAnimation() {
  SetAnimation(GESTURE_TRACK, "hit", false);
}

void PlayerCharacterController::SetRunAnimationName(std::string_view name) {
  // Only a view is kept, not the characters, so a name built on the fly would dangle by the time
  // the next state plays it.
  runAnimationName = name;
  // Outside the ground state the name just waits for the next call of SetRunAnimation().
  if (IsIn(ON_GROUND_STATE)) SetRunAnimation();
}

void PlayerCharacterController::SetJumpAnimationName(std::string_view name) {
  jumpAnimationName = name;
  if (IsIn(JUMP_STATE)) SetJumpAnimation();
}

void PlayerCharacterController::SetFallAnimationName(std::string_view name) {
  fallAnimationName = name;
  if (IsIn(FALL_STATE)) SetFallAnimation();
}

void PlayerCharacterController::SetRunAnimation() {
  SetAnimation(GAIT_TRACK, runAnimationName, true);
  // A dance begun in the menu would hide the gait. Sent to its end, it fades away.
  engine::AnimationState& state = skeletonAnimation->State();
  const engine::Animation* gesture = state.Current(GESTURE_TRACK);
  // There may be no gesture at all, hence the null check. A hit keeps its own speed.
  if (gesture && gesture->name.starts_with(DANCE)) state.SetSpeed(GESTURE_TRACK, INTERRUPTED_DANCE_SPEED);
}

void PlayerCharacterController::SetJumpAnimation() {
  SetAnimation(GAIT_TRACK, jumpAnimationName, false);
}

void PlayerCharacterController::SetFallAnimation() {
  // An empty name means that the body state has no fall of its own, and the gait track keeps what
  // it was playing.
  if (!fallAnimationName.empty()) SetAnimation(GAIT_TRACK, fallAnimationName, false);
}

void PlayerCharacterController::PlayMovementEffect(std::string_view name) {
  // Placed once, in world coordinates, when the effect starts. Nothing here moves it along
  // afterwards.
  movementEffects->GetTransform().SetPosition(GetTransform().Position() + MOVEMENT_EFFECT_OFFSET);
  movementEffects->GetTransform().SkipInterpolation();
  movementEffects->State().SetAnimation(0, name, false);
  // On a track of its own, since the cross-fade between gaits would swallow it.
  if (skeletonAnimation->Data()->FindAnimation(name)) SetAnimation(SQUASH_TRACK, std::string(name), false);
}

void PlayerCharacterController::PlayHit(engine::Vec3 position) {
  hitEffect->GetTransform().SetPosition(position);
  hitEffect->GetTransform().SkipInterpolation();
  hitEffect->Play("hit");
}

void PlayerCharacterController::PlayBlood(engine::Vec3 position, bool local) {
  engine::Transform& transform = m_BloodParticles->GetTransform();
  // Local positions are relative to the parent of the particles, for a wound that is given in its
  // coordinates. World positions suit a point of contact, as in TestForWall().
  local ? transform.SetLocalPosition(position) : transform.SetPosition(position);
  m_BloodParticles->Play();
}

void PlayerCharacterController::ChooseBloodColor() {
  const auto& colors = Tarvelon::Game()->CharactersBloodColor();
  // A character without an entry and one whose colour cannot be parsed both get the default, so
  // the colour of the character before is always overwritten.
  const auto own = colors.find(character->HandlerHash());
  const engine::Color blood =
      own == colors.end() ? defaultBloodColor : engine::ParseColor(own->second).value_or(defaultBloodColor);
  // Also what bleeds from the wound afterwards.
  m_BloodParticles->Object().ForEachInTree([&](engine::SceneObject& part) {
    if (auto* particles = part.GetComponent<engine::ParticleSystem>()) particles->startColor = blood;
  });
}

void PlayerCharacterController::TurnOnTrail() {
  trail->SetActive(true);
  // Drops the points of the last use, which would otherwise be joined to the new ones by a streak
  // across the track.
  trailRenderer->Clear();
}

void PlayerCharacterController::TurnOffTrail() {
  trail->SetActive(false);
}

}  // namespace TarvelonRunner
