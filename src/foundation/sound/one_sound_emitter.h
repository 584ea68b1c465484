#pragma once

#include <map>

#include "foundation/sound/sound_emitter.h"

namespace TarvelonRunner {

/// Lets at most one voice per clip play through it: asking for a clip that is playing gives that voice's id.
class OneSoundEmitter : public engine::Component {
 public:
  void OnFrame() override;

  /// Takes the further arguments of SoundEmitter's `Play`.
  template <class... Args>
  SoundId Play(const SoundClip& clip, Args... args) {
    return PlaySpatial(clip, nullptr, {}, {}, args...);
  }
  SoundId PlaySpatial(const SoundClip& clip, engine::Transform* transform, SoundLengths coverageAreaLengths,
                      SoundLengths dampLengths, engine::MixerGroup output = {}, bool loop = false, float volume = 1,
                      float pitch = 1, int priority = SoundEmitter::PRIORITY);

 private:
  std::map<SoundClip, SoundId> soundIdByClip;
};

}  // namespace TarvelonRunner
