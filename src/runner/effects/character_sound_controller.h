#pragma once

#include <cstdint>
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
  void PlayLanding() { Play(land); }
  void PlayLaunch() { Play(launch); }
  void PlayWallSplat() { Play(wallSplat); }
  /// Once a frame, however many parts are lost in it.
  void PlayLimbFlop();
  void PlayShieldDown() { Play(shieldDown); }
  void PlayRevive() { Play(revive); }
  void PlayChange() { Play(change); }
  void PlayCheer() { Play(cheer); }
  void PlayLaugh() { Play(laugh); }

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
  SoundClips land;
  SoundClips launch;
  SoundClips wallSplat;
  SoundClips flop;
  SoundClips shieldDown;
  SoundClips revive;
  SoundClips change;
  SoundClips cheer;
  SoundClips laugh;

  std::uint64_t flopFrame = ~std::uint64_t{0};
};

}  // namespace TarvelonRunner
