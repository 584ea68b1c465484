/*
 * Turns a packaged sound file into a length and, for a clip of up to 10 seconds, a buffer of the
 * device. Both are worked out when first asked for and then kept, with -1 and 0 standing for "not
 * yet". The compressed bytes are not kept but read from the package again, so the package must
 * outlive the clip.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>

#include <vector>

#include "engine/assets/package.h"
#include "engine/audio/audio.h"
#include "engine/audio/ogg_decoder.h"

namespace engine {
namespace {

constexpr float LONGEST_UNSTREAMED = 10;  // seconds

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const AssetSource& source) {
  return std::make_shared<AudioClip>(source.package, source.entry.file, source.Address());
}

AudioClip::AudioClip(const Package& package, std::string file, std::string address)
    : package(package), file(std::move(file)), address(std::move(address)) {}

AudioClip::~AudioClip() {
  if (const Audio* audio = TryUse<Audio>(); buffer && audio && audio->HasDevice()) alDeleteBuffers(1, &buffer);
}

std::string AudioClip::Bytes() const {
  return package.Read(file);
}

float AudioClip::Length() const {
  if (length < 0) {
    Within(address, [&] {
      const OggDecoder decoder(Bytes());
      // Frames, not samples: 441000 frames at 44100 Hz are 10 s in mono and stereo alike, and such
      // a clip is just short enough not to be streamed.
      length = static_cast<float>(decoder.Frames()) / static_cast<float>(decoder.Rate());
    });
  }
  return length;
}

bool AudioClip::IsStreamed() const {
  return Length() > LONGEST_UNSTREAMED;
}

void AudioClip::Preload() const {
  // IsStreamed may have to open the file to learn its length, so a damaged one throws here even
  // without a device.
  if (!IsStreamed() && Use<Audio>().HasDevice()) Buffer();
}

unsigned AudioClip::Buffer() const {
  if (!buffer) {
    OggDecoder decoder(Bytes());
    std::vector<short> samples(decoder.Frames() * decoder.Channels());
    alGenBuffers(1, &buffer);
    decoder.FillBuffer(buffer, samples);
  }
  return buffer;
}

}  // namespace engine
