#pragma once

#include "foundation/sound/sound.h"

namespace TarvelonRunner {

/// Plays its clips when an event of the scene calls it, and fades them out when it is destroyed.
class SoundDispatcher : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnDestroy() override;

  void DispatchRandomSound();
  /// Throws for an index outside the clips.
  void DispatchSound(int clipIndex);

 private:
  SoundClips clips;
  engine::MixerGroup output;
  float volume = 1;
  float pitch = 1;
  int priority = engine::AudioSource::DEFAULT_PRIORITY;
  bool oneShoot = false;
  bool loop = false;
  bool spatial = false;
  SoundLengths coverageAreaLengths;
  SoundLengths dampLengths;
  bool stopOnDestroy = true;
  float fadeDuration = 1;

  std::vector<SoundId> playingSoundsIds;
};

}  // namespace TarvelonRunner
