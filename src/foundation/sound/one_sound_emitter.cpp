/*
 * Sits in front of the shared SoundEmitter and keeps two maps that mirror each other, clip hash to
 * voice id and back, plus a list of the ids. A play request looks in the first map before it
 * starts a voice, and the frame step removes ids that the emitter no longer knows.
 */
#include "foundation/sound/one_sound_emitter.h"

#include "foundation/tarvelon.h"

namespace TarvelonRunner {

void OneSoundEmitter::OnFrame() {
  // Goes backwards, so that an erase moves only entries that have been checked.
  for (size_t i = activeSoundsIds.size(); i-- > 0;) {
    const SoundId id = activeSoundsIds[i];
    if (Tarvelon::SoundEmitter()->IsPlaying(id)) continue;
    activeSoundsIds.erase(activeSoundsIds.begin() + static_cast<std::ptrdiff_t>(i));
    // The hash is looked up through the second map, so that entry has to go last.
    soundIdByClipHash.erase(clipHashBySoundId.at(id));
    clipHashBySoundId.erase(id);
  }
}

SoundId OneSoundEmitter::PlaySpatial(const SoundClip& clip, engine::Transform* transform,
                                     SoundLengths coverageAreaLengths, SoundLengths dampLengths,
                                     engine::MixerGroup output, bool loop, float volume, float pitch, int priority) {
  if (!clip) return NO_SOUND;
  const std::size_t clipHash = ClipHash(clip);
  if (const auto playing = soundIdByClipHash.find(clipHash); playing != soundIdByClipHash.end()) return playing->second;
  const SoundId id = Tarvelon::SoundEmitter()->PlaySpatial(clip, transform, coverageAreaLengths, dampLengths, output,
                                                           loop, volume, pitch, priority);
  soundIdByClipHash[clipHash] = id;
  clipHashBySoundId[id] = clipHash;
  activeSoundsIds.push_back(id);
  return id;
}

}  // namespace TarvelonRunner
