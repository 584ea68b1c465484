#include "engine/audio/audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int LOOPBACK_RATE = 22050;

/// While it lives, what is written to the standard error goes to a file of its own instead, and is then logged. The
/// sound library, and the system's below it, write their complaints there when they open a device; whether there is
/// one is the game's to say, in one line.
class CaughtErrors {
 public:
  CaughtErrors() : file(std::tmpfile()) {
    // It says nothing more, now or later, unless the player asks it to.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    std::fflush(stderr);
    if (file) kept = dup(STDERR_FILENO);
    if (kept >= 0) dup2(fileno(file), STDERR_FILENO);
  }
  CaughtErrors(const CaughtErrors&) = delete;
  CaughtErrors& operator=(const CaughtErrors&) = delete;

  ~CaughtErrors() {
    if (kept >= 0) {
      std::fflush(stderr);
      dup2(kept, STDERR_FILENO);
      close(kept);
      std::rewind(file);
      std::string text;
      for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
      while (!text.empty() && text.back() == '\n') text.pop_back();
      if (!text.empty()) LogInfo("The sound library said:\n{}", text);
    }
    if (file) std::fclose(file);
  }

 private:
  std::FILE* file;
  int kept = -1;
};

}  // namespace

Audio::~Audio() {
  voices.clear();
  if (!context) return;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

bool Audio::OpenDevice() {
  // Everything is mixed flat; a headphone filter would only colour it.
  constexpr int ATTRIBUTES[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  const CaughtErrors caught;
  device = alcOpenDevice(nullptr);
  return CreateContext(ATTRIBUTES);
}

bool Audio::OpenLoopback() {
  constexpr int ATTRIBUTES[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_MONO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                LOOPBACK_RATE,
                                ALC_MAX_AUXILIARY_SENDS,
                                0,
                                0};
  const CaughtErrors caught;
  device = alcLoopbackOpenDeviceSOFT(nullptr);
  return loopback = CreateContext(ATTRIBUTES);
}

/// The game sends no sound through effects. The library keeps room in each of its 256 voices for every send that a
/// context may use, 1.5 KB a send, so none are asked for.
bool Audio::CreateContext(const int* attributes) {
  if (!device) return false;
  context = alcCreateContext(device, attributes);
  if (context) return alcMakeContextCurrent(context);
  alcCloseDevice(std::exchange(device, nullptr));
  return false;
}

float Audio::TakePeak() {
  return std::exchange(peak, 0);
}

void Audio::OnFrameEnd() {
  const float seconds = Time().UnscaledDeltaTime();
  Use<Mixer>().Advance(seconds);
  for (Voice& voice : voices) voice.Update(seconds);
  if (loopback) MixLoopback(seconds);
}

void Audio::MixLoopback(float seconds) {
  const auto start = std::chrono::steady_clock::now();
  framesOwed += seconds * LOOPBACK_RATE;
  mixed.resize(static_cast<size_t>(framesOwed));
  framesOwed -= static_cast<double>(mixed.size());
  if (!mixed.empty()) alcRenderSamplesSOFT(device, mixed.data(), static_cast<int>(mixed.size()));
  for (float sample : mixed) peak = std::max(peak, std::abs(sample));
  secondsMixing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Audio::PlayOneShot(Asset<AudioClip> clip, MixerGroup output) {
  AudioSource& source = freeSources[output.index];
  source.output = output;
  Play(source, std::move(clip), true, 1);
}

void Audio::Play(const AudioSource& source, Asset<AudioClip> clip, bool oneShot, float volumeScale) {
  const auto spareness = [](const Voice& voice) {
    return std::pair(!voice.Owner(), voice.Owner() ? voice.Owner()->priority : 0);
  };
  Voice& voice = *std::ranges::max_element(voices, {}, spareness);
  if (voice.Owner() && voice.Owner()->priority <= source.priority) return;
  voice.Start(source, clip, oneShot, volumeScale);
  playListeners.Raise(*clip);
}

}  // namespace engine
