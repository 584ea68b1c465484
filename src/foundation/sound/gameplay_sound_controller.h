#pragma once

#include "foundation/sound/sound.h"

namespace TarvelonRunner {

/// Keeps music playing: a random track after each one, except that a run repeats the track it began with.
class GameplaySoundController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override { audioSource->loop = false; }
  void OnFrame() override;

 private:
  SoundClips clips;
  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace TarvelonRunner
