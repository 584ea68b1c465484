/*
 * Starts, stops and pauses sounds through the voices of Audio. A source keeps no list of its
 * voices: the calls go through all of them and pick those that it owns. The clip and its one-shots
 * share that owner, and only the voice's one-shot flag tells them apart.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/scene/fields.h"

namespace engine {

void AudioSource::Describe(Fields& fields) {
  fields.Add("clip", clip);
  fields.Add("output", output);
  fields.Add("volume", volume);
  fields.Add("pitch", pitch);
  fields.Add("priority", priority);
  fields.Add("loop", loop);
  fields.Add("playOnEnable", playOnEnable);
  fields.Operation("Play", this, &AudioSource::Play);
  fields.Operation("Stop", this, &AudioSource::Stop);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::Play() {
  Audio& audio = Use<Audio>();
  for (Voice& voice : audio.voices) {
    // The old clip ends even if no new one can start below; one-shots play on.
    if (voice.Owner() == this && !voice.IsOneShot()) voice.Stop();
  }
  if (clip && IsRunning()) audio.Play(*this, clip, false, 1);
}

void AudioSource::PlayOneShot(Asset<AudioClip> sound, float volumeScale) {
  if (sound && IsRunning()) Use<Audio>().Play(*this, std::move(sound), true, volumeScale);
}

void AudioSource::Stop() {
  for (Voice& voice : Use<Audio>().voices) {
    if (voice.Owner() == this) voice.Stop();
  }
}

void AudioSource::SetPaused(bool paused) {
  for (Voice& voice : Use<Audio>().voices) {
    if (voice.Owner() == this) voice.SetPaused(paused);
  }
}

bool AudioSource::IsPlaying() const {
  // One-shots count too, so this can be true while the clip itself is silent.
  return std::ranges::any_of(Use<Audio>().voices,
                             [this](const Voice& voice) { return voice.Owner() == this && !voice.IsPaused(); });
}

}  // namespace engine
