/*
 * Plays one clip at a time through an OpenAL source, from the clip's own buffer or from a queue
 * that a DecodedStream refills. Start only attaches the sound; a later Update applies the owner's
 * settings, refills the queue and starts the source. Stop frees the voice but keeps the OpenAL
 * objects for the next Start.
 */
#include "engine/audio/voice.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/decoded_stream.h"

namespace engine {
namespace {

// The queue of them outlasts a scene's reload.
constexpr size_t STREAM_SAMPLES = 8192;
constexpr float MIN_PITCH = 0.01f;

int Query(unsigned channel, ALenum what) {
  int value = 0;
  alGetSourcei(channel, what, &value);
  return value;
}

}  // namespace

Voice::Voice() = default;

Voice::~Voice() {
  Stop();
  if (channel) alDeleteSources(1, &channel);
  if (streamBuffers[0]) alDeleteBuffers(STREAM_BUFFERS, streamBuffers);
}

void Voice::Start(const AudioSource& source, Asset<AudioClip> sound, bool isOneShot, float scale) {
  Stop();
  Audio& audio = Use<Audio>();
  const bool audible = audio.HasDevice();
  // First, because a damaged clip throws.
  sound->Preload();
  if (audible && sound->IsStreamed()) {
    stream = std::make_unique<DecodedStream>(audio.decoding, sound->Bytes(), STREAM_SAMPLES);
  }

  // Set only after Preload, so a damaged clip leaves the voice free.
  owner = &source;
  clip = std::move(sound);
  oneShot = isOneShot;
  volumeScale = scale;
  position = 0;
  if (!audible) return;

  if (!channel) alGenSources(1, &channel);
  if (stream) {
    if (!streamBuffers[0]) alGenBuffers(STREAM_BUFFERS, streamBuffers);
    for (unsigned buffer : streamBuffers) Enqueue(buffer);
  } else {
    alSourcei(channel, AL_BUFFER, static_cast<ALint>(clip->Buffer()));
  }
  // The next update starts it, with the settings that its source has by the end of this frame.
}

void Voice::Stop() {
  if (channel && owner) {
    // OpenAL rejects a buffer change on a playing source, so the stop comes first. Buffer 0 also
    // empties a stream's queue, and the rewind clears AL_STOPPED, which KeepPlaying would take for
    // the end of the next sound.
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, 0);
    alSourceRewind(channel);
  }
  owner = nullptr;
  paused = false;
  clip.reset();
  stream.reset();
}

void Voice::SetPaused(bool value) {
  paused = value;
  // Resuming needs no call here: KeepPlaying finds the source not playing and plays it on from
  // where it paused.
  if (paused && channel) alSourcePause(channel);
}

bool Voice::Loops() const {
  return owner->loop && !oneShot;
}

void Voice::Update(float seconds) {
  if (!owner || paused) return;
  // Half a second at pitch 2 adds 1 second. Only a voice without a channel ends by this count.
  position += seconds * std::max(owner->pitch, MIN_PITCH);
  if (channel) ApplySettings();
  if (channel ? !KeepPlaying() : !Loops() && position >= clip->Length()) Stop();
}

void Voice::ApplySettings() {
  alSourcef(channel, AL_GAIN, std::max(0.0f, owner->volume * volumeScale * Use<Mixer>().Gain(owner->output)));
  alSourcef(channel, AL_PITCH, std::max(owner->pitch, MIN_PITCH));
  // AL_LOOPING would repeat just the queued buffers, so a stream loops through FillBuffer instead.
  alSourcei(channel, AL_LOOPING, Loops() && !stream);
}

void Voice::Enqueue(unsigned buffer) {
  // A buffer that FillBuffer turns down stays out of the queue, which lets the queue run empty at
  // the end.
  if (stream->FillBuffer(buffer, Loops())) alSourceQueueBuffers(channel, 1, &buffer);
}

bool Voice::KeepPlaying() {
  const int state = Query(channel, AL_SOURCE_STATE);
  if (stream) {
    for (int played = Query(channel, AL_BUFFERS_PROCESSED); played > 0; --played) {
      unsigned buffer = 0;
      alSourceUnqueueBuffers(channel, 1, &buffer);
      Enqueue(buffer);
    }
  }
  // A stream also stops when a long frame starves it, and then goes on.
  if (state == AL_STOPPED && (!stream || Query(channel, AL_BUFFERS_QUEUED) == 0)) return false;
  if (state != AL_PLAYING) alSourcePlay(channel);
  return true;
}

}  // namespace engine
