#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/decoded_stream.h"
#include "engine/audio/voice.h"
#include "engine/core/event.h"
#include "engine/core/services.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

/// The sound device and its voices. Until a device is opened, and if there is none, the game runs silent.
class Audio : public System {
 public:
  static constexpr int VOICES = 48;

  Audio() = default;
  ~Audio() override;

  /// Opens the machine's sound device. False when there is none.
  bool OpenDevice();
  /// Mixes into memory, a frame's worth in every frame, so that sound follows a virtual clock and can be measured.
  bool OpenLoopback();
  bool HasDevice() const { return context != nullptr; }
  /// With the loopback device: the largest sample (0 to 1) mixed since the last call.
  float TakePeak();

  /// For a sound that must outlast the object that causes it, such as the click of a button that hides itself.
  void PlayOneShot(Asset<AudioClip> clip, MixerGroup output);

  /// Raised for every sound that starts.
  Event<const AudioClip&> playListeners;
  /// Running total of the loopback device's mixing, for the benchmark: a real device mixes on a thread of its own.
  double secondsMixing = 0;

  void OnFrameEnd() override;

 private:
  friend class AudioSource;
  friend class Voice;

  bool CreateContext(const int* attributes);
  void MixLoopback(float seconds);
  /// When all voices are busy it takes the least important one, unless this sound matters even less.
  void Play(const AudioSource& source, Asset<AudioClip> clip, bool oneShot, float volumeScale);

  ALCdevice_struct* device = nullptr;
  ALCcontext_struct* context = nullptr;
  /// The owners of the sounds that have no object, by mixer group.
  std::map<int, AudioSource> freeSources;
  /// Before the voices, whose streams must go first.
  DecodingThread decoding;
  std::vector<Voice> voices = std::vector<Voice>(VOICES);

  bool loopback = false;
  double framesOwed = 0;
  float peak = 0;
  std::vector<float> mixed;
};

}  // namespace engine
