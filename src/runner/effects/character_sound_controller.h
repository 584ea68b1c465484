#pragma once

#include <string>

#include "foundation/sound/sound.h"

namespace TarvelonRunner {

/// The runner's voice and footsteps. Animations say when to step or jump; the gait says how that sounds.
class CharacterSoundController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  /// After each rebuild of the skeleton.
  void Subscribe();
  void Unsuscribe();
  void PlayHurt() { Play(damage); }
  void PlayScreaming() { Play(screaming); }

 private:
  void HandleAnimationEvent(const std::string& name);
  void Play(const SoundClips& clips) const;

  engine::MixerGroup audioMixerGroup;
  SoundClips normalStep;
  SoundClips bonesStep;
  SoundClips mutilatedStep;
  SoundClips creeping;
  SoundClips jumpingNormal;
  SoundClips jumpingOneLeg;
  SoundClips jumpingNoLegs;
  SoundClips jumpingCreeping;
  SoundClips jumpingCreepingNoArms;
  SoundClips screaming;
  SoundClips damage;
};

}  // namespace TarvelonRunner
