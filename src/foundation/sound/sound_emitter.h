#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/sound/sound.h"

namespace TarvelonRunner {

/// Plays every sound that is not music: on pooled voices, which are addressed by id while they play, or as one-shots.
/// A null clip or an empty list plays nothing and gives NO_SOUND; an id whose voice has ended is ignored.
class SoundEmitter : public engine::Component {
 public:
  static constexpr int PRIORITY = engine::AudioSource::DEFAULT_PRIORITY;

  void Describe(engine::Fields& fields) override;
  void OnStart() override;
  /// Late, so that a sound started in this frame is first heard with its own settings.
  void OnLateFrame() override;

  SoundId Play(const SoundClip& clip, engine::MixerGroup output = {}, bool loop = false, float volume = 1,
               float pitch = 1, int priority = PRIORITY);
  SoundId PlaySpatial(const SoundClip& clip, engine::Transform* transform, SoundLengths coverageAreaLengths,
                      SoundLengths dampLengths, engine::MixerGroup output = {}, bool loop = false, float volume = 1,
                      float pitch = 1, int priority = PRIORITY);
  /// These take the further arguments of `Play`, `PlaySpatial` and `PlayOneShot`.
  template <class... Args>
  SoundId PlayRandom(const SoundClips& clips, Args... args) {
    return Play(PickRandom(clips), args...);
  }
  template <class... Args>
  SoundId PlaySpatialRandom(const SoundClips& clips, Args... args) {
    return PlaySpatial(PickRandom(clips), args...);
  }
  template <class... Args>
  void PlayOneShotRandom(const SoundClips& clips, Args... args) {
    PlayOneShot(PickRandom(clips), args...);
  }

  void SetVolume(SoundId id, float volume) { Set(id, &Sound::Settings::volume, volume); }
  void SetPitch(SoundId id, float pitch) { Set(id, &Sound::Settings::pitch, pitch); }
  void SetPriority(SoundId id, int priority) { Set(id, &Sound::Settings::priority, priority); }
  void SetTransform(SoundId id, engine::Ref<engine::Transform> value) { Set(id, &Sound::Settings::transform, value); }
  void SetCoverageAreaLengths(SoundId id, SoundLengths value) { Set(id, &Sound::Settings::coverageAreaLengths, value); }
  void SetDampLengths(SoundId id, SoundLengths value) { Set(id, &Sound::Settings::dampLengths, value); }
  /// Resumes a paused voice.
  void Play(SoundId id);
  void Pause(SoundId id);
  void Stop(SoundId id);
  /// A fade ends, without its callback, when its voice is freed.
  void Fade(SoundId id, float endValue, float duration, std::function<void()> onComplete = {});
  /// Until the voice is freed; a paused voice counts.
  bool IsPlaying(SoundId id) const { return Find(id) != nullptr; }
  void FreeAllSounds();

  /// One-shots share a source, so output, pitch and priority also change for those still sounding.
  void PlayOneShot(const SoundClip& clip, engine::MixerGroup output = {}, float volume = 1, float pitch = 1,
                   int priority = PRIORITY);
  void SetOneShotsOutput(engine::MixerGroup group) { oneShotSource->output = group; }
  void SetOneShotsVolume(float volume) { oneShotSource->volume = volume; }
  void SetOneShotsPitch(float pitch) { oneShotSource->pitch = pitch; }
  void SetOneShotsPriority(int priority) { oneShotSource->priority = priority; }

  engine::Ref<engine::Transform> listenerTransform;
  float spatialUpdateTimeStep = 1;  // seconds

 private:
  static SoundClip PickRandom(const SoundClips& clips);
  template <class T>
  void Set(SoundId id, T Sound::Settings::*setting, T value) {
    if (Sound* sound = Find(id)) sound->wanted.*setting = value;
  }
  Sound* Find(SoundId id) const;
  void CreateSound();
  void Free(size_t activeIndex);
  void DrawSpatialAreas() const;

  int initialSoundsCount = 2;
  /// A debugging aid: outlines where each spatial voice is at full volume and where it falls silent.
  bool showSpatialAreas = false;
  engine::Ref<engine::AudioSource> oneShotSource;
  std::vector<std::unique_ptr<Sound>> activeSounds;
  std::vector<std::unique_ptr<Sound>> freeSounds;
  /// Exactly the ids of the active voices.
  std::map<SoundId, Sound*> soundsById;
};

}  // namespace TarvelonRunner
