/*
 * Decodes a sound held in memory with libsndfile, which reads the bytes through callbacks as if
 * they were a file. The callbacks share `position` and are given `this`, so the decoder must stay
 * where it was made. Reading moves on through the sound, while Upload uses only the channels and
 * rate, which are fixed once the constructor is done.
 */
#include "engine/audio/ogg_decoder.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/core/errors.h"

namespace engine {

OggDecoder::OggDecoder(std::string fileBytes) : bytes(std::move(fileBytes)) {
  static constexpr auto SELF = [](void* user) { return static_cast<OggDecoder*>(user); };
  SF_VIRTUAL_IO io{
      .get_filelen = [](void* user) -> sf_count_t { return std::ssize(SELF(user)->bytes); },
      .seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        OggDecoder& self = *SELF(user);
        const sf_count_t size = std::ssize(self.bytes);
        const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self.position : size;
        // Kept within the bytes, because string::copy throws when it starts beyond the end; at the
        // very end it copies 0.
        return self.position = std::clamp<sf_count_t>(from + offset, 0, size);
      },
      .read = [](void* to, sf_count_t wanted, void* user) -> sf_count_t {
        OggDecoder& self = *SELF(user);
        const auto count = static_cast<sf_count_t>(self.bytes.copy(static_cast<char*>(to), wanted, self.position));
        self.position += count;
        return count;
      },
      .tell = [](void* user) -> sf_count_t { return SELF(user)->position; },
  };
  SF_INFO info{};
  file = sf_open_virtual(&io, SFM_READ, &info, this);
  if (!file) throw ContentError(std::string("not a sound file: ") + sf_strerror(nullptr));
  if (info.channels > 2 || info.frames <= 0 || info.frames == SF_COUNT_MAX) {
    // The destructor does not run for a constructor that throws, so the file is closed here.
    sf_close(file);
    throw ContentError("not a whole mono or stereo sound");
  }
  // Decoded Vorbis can pass full scale a little, which would wrap around.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  frames = info.frames;
  channels = info.channels;
  rate = info.samplerate;
}

OggDecoder::~OggDecoder() {
  sf_close(file);
}

size_t OggDecoder::Read(std::span<short> samples) {
  // Counts single samples, so a stereo span needs an even size: 8192 samples are 4096 frames.
  return static_cast<size_t>(sf_read_short(file, samples.data(), std::ssize(samples)));
}

void OggDecoder::Restart() {
  sf_seek(file, 0, SEEK_SET);
}

bool OggDecoder::FillBuffer(unsigned buffer, std::span<short> scratch) {
  const size_t count = Read(scratch);
  if (count == 0) return false;
  Upload(buffer, scratch.first(count));
  return true;
}

void OggDecoder::Upload(unsigned buffer, std::span<const short> samples) const {
  // OpenAL takes the size in bytes, 16384 for 8192 samples, and copies the data, so the caller may
  // use the span again at once.
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), rate);
}

}  // namespace engine
