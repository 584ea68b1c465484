/*
 * Turns events in the character's animations into sounds. Between Subscribe and Unsuscribe,
 * HandleAnimationEvent receives each event's name, looks at which animation is playing, and picks
 * the clips that fit that way of moving. PlayLimbFlop is called directly instead and holds itself
 * to one sound per frame. Both end in Play, which sends the clips to the shared emitter with this
 * character's mixer group.
 */
#include "runner/effects/character_sound_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void CharacterSoundController::Describe(engine::Fields& fields) {
  fields.Add("audioMixerGroup", audioMixerGroup);
  fields.Add("normalStep", normalStep);
  fields.Add("bonesStep", bonesStep);
  fields.Add("mutilatedStep", mutilatedStep);
  fields.Add("creeping", creeping);
  fields.Add("jumpingNormal", jumpingNormal);
  fields.Add("jumpingOneLeg", jumpingOneLeg);
  fields.Add("jumpingNoLegs", jumpingNoLegs);
  fields.Add("jumpingCreeping", jumpingCreeping);
  fields.Add("jumpingCreepingNoArms", jumpingCreepingNoArms);
  fields.Add("screaming", screaming);
  fields.Add("damage", damage);
  fields.Add("land", land);
  fields.Add("launch", launch);
  fields.Add("wallSplat", wallSplat);
  fields.Add("flop", flop);
  fields.Add("shieldDown", shieldDown);
  fields.Add("revive", revive);
  fields.Add("change", change);
  fields.Add("cheer", cheer);
  fields.Add("laugh", laugh);
}

void CharacterSoundController::Subscribe() {
  Object().Require<engine::SkeletonRenderer>().State().eventListeners.Add(
      this, &CharacterSoundController::HandleAnimationEvent);
}

// Removes by owner, so it takes off whatever this object has added to the event.
void CharacterSoundController::Unsuscribe() {
  Object().Require<engine::SkeletonRenderer>().State().eventListeners.RemoveAll(this);
}

void CharacterSoundController::HandleAnimationEvent(const std::string& name) {
  using Self = CharacterSoundController;
  // Holds pointers to members and not clips, so that one constant table serves every character
  // while each plays its own sounds. A gait that leaves them out has normal steps and no jump
  // sound.
  struct Gait {
    std::string_view animation;
    SoundClips Self::*leftStep = &Self::normalStep;
    SoundClips Self::*rightStep = &Self::normalStep;
    SoundClips Self::*jump = nullptr;
  };
  static constexpr Gait GAITS[] = {
      {"running-l-leg", &Self::bonesStep, &Self::normalStep},
      {"running-r-leg", &Self::normalStep, &Self::bonesStep},
      {"running-no-legs", &Self::mutilatedStep, &Self::mutilatedStep},
      {"running-creeping", &Self::creeping, &Self::creeping},
      {"running-creeping-no-arms", &Self::creeping, &Self::creeping},
      {"jumping-normal", &Self::jumpingNormal, &Self::jumpingNormal, &Self::jumpingNormal},
      {"jumping-l-leg", &Self::jumpingOneLeg, &Self::normalStep, &Self::jumpingOneLeg},
      {"jumping-r-leg", &Self::normalStep, &Self::jumpingOneLeg, &Self::jumpingOneLeg},
      {"jumping-no-legs", &Self::jumpingNoLegs, &Self::jumpingNoLegs, &Self::jumpingNoLegs},
      {"jumping-creeping", &Self::jumpingCreeping, &Self::jumpingCreeping, &Self::jumpingCreeping},
      {"jumping-creeping-no-arms", &Self::jumpingCreepingNoArms, &Self::jumpingCreepingNoArms,
       &Self::jumpingCreepingNoArms},
  };

  const engine::AnimationState& state = Object().Require<engine::SkeletonRenderer>().State();
  // Asks for the track that the event came from, as other tracks can be playing something else.
  const engine::Animation* playing = state.Current(state.EventTrack());
  const Gait* listed = playing ? std::ranges::find(GAITS, playing->name, &Gait::animation) : std::end(GAITS);
  // An animation that isn't listed, or none at all, falls back to the default gait.
  const Gait gait = listed == std::end(GAITS) ? Gait{} : *listed;
  // In "running-l-leg" the left step plays bonesStep and the right one normalStep. An event with
  // another name matches none of the three tests and stays silent.
  if (name == "SndLeftStep") Play(this->*gait.leftStep);
  if (name == "SndRightStep") Play(this->*gait.rightStep);
  // The running gaits have no jump clips, and the null pointer must not be applied.
  if (name == "SndJump" && gait.jump) Play(this->*gait.jump);
}

void CharacterSoundController::PlayLimbFlop() {
  // The exchange returns the frame of the previous call and stores the current one. If that was 41
  // and this is 42, the flop plays; a second limb in frame 42 finds 42 and stays silent.
  if (std::exchange(flopFrame, engine::Time().FrameCount()) != engine::Time().FrameCount()) Play(flop);
}

void CharacterSoundController::Play(const SoundClips& clips) const {
  Tarvelon::SoundEmitter()->PlayOneShotRandom(clips, audioMixerGroup);
}

}  // namespace TarvelonRunner
