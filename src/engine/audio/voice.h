#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;
class DecodedStream;

/// One channel of the device, playing one clip for an AudioSource. Without a device it only keeps time, so that the
/// game sees its sounds end all the same.
class Voice {
 public:
  Voice();
  Voice(const Voice&) = delete;
  ~Voice();

  void Start(const AudioSource& source, Asset<AudioClip> sound, bool isOneShot, float scale);
  void Stop();
  void SetPaused(bool value);
  /// Follows its source's settings, feeds a stream, and stops at the clip's end.
  void Update(float seconds);

  /// Null while the voice is free.
  const AudioSource* Owner() const { return owner; }
  bool IsOneShot() const { return oneShot; }
  bool IsPaused() const { return paused; }

 private:
  static constexpr int STREAM_BUFFERS = 8;

  bool Loops() const;
  void ApplySettings();
  void Enqueue(unsigned buffer);
  /// False when the device has played it all.
  bool KeepPlaying();

  const AudioSource* owner = nullptr;
  Asset<AudioClip> clip;
  bool oneShot = false;
  bool paused = false;
  float volumeScale = 1;
  float position = 0;

  unsigned channel = 0;
  unsigned streamBuffers[STREAM_BUFFERS] = {};
  std::unique_ptr<DecodedStream> stream;
};

}  // namespace engine
