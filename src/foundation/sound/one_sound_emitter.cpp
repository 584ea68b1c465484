#include "foundation/sound/one_sound_emitter.h"

#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void OneSoundEmitter::OnFrame() {
  std::erase_if(soundIdByClip, [](const auto& entry) { return !Tarvelon::SoundEmitter()->IsPlaying(entry.second); });
}

SoundId OneSoundEmitter::PlaySpatial(const SoundClip& clip, engine::Transform* transform,
                                     SoundLengths coverageAreaLengths, SoundLengths dampLengths,
                                     engine::MixerGroup output, bool loop, float volume, float pitch, int priority) {
  if (!clip) return NO_SOUND;
  if (soundIdByClip.contains(clip)) return soundIdByClip[clip];
  return soundIdByClip[clip] = Tarvelon::SoundEmitter()->PlaySpatial(clip, transform, coverageAreaLengths, dampLengths,
                                                                     output, loop, volume, pitch, priority);
}

}  // namespace TarvelonRunner
