#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays one clip at a time, and any number of one-shots over it. Its settings may change while it plays, and hold
/// for the one-shots too. It runs on real time, and falls silent when it is disabled.
class AudioSource : public Component {
 public:
  static constexpr int DEFAULT_PRIORITY = 128;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  /// From the beginning. Nothing happens without a clip, or while disabled.
  void Play();
  void PlayOneShot(Asset<AudioClip> sound, float volumeScale = 1);
  /// Also stops the one-shots.
  void Stop();
  void Pause() { SetPaused(true); }
  void UnPause() { SetPaused(false); }
  /// False while paused.
  bool IsPlaying() const;

  Asset<AudioClip> clip;
  MixerGroup output;
  float volume = 1;
  float pitch = 1;
  /// When voices run short, the sounds with the highest number give way.
  int priority = DEFAULT_PRIORITY;
  bool loop = false;
  bool playOnEnable = false;

 private:
  void SetPaused(bool paused);
};

}  // namespace engine
