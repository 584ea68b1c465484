#pragma once

#include <cstddef>
#include <map>
#include <vector>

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
  /// The same clip asset gives the same hash wherever it is used.
  static std::size_t ClipHash(const SoundClip& clip) { return std::hash<SoundClip>{}(clip); }

  /// In the order of their plays.
  std::vector<SoundId> activeSoundsIds;
  std::map<std::size_t, SoundId> soundIdByClipHash;
  std::map<SoundId, std::size_t> clipHashBySoundId;
};

}  // namespace TarvelonRunner
