#pragma once

#include <cstdint>
#include <span>
#include <string>

struct sf_private_tag;

namespace engine {

/// Reads 16-bit samples from a sound file in memory.
class OggDecoder {
 public:
  /// Throws a ContentError when the bytes are no mono or stereo sound.
  explicit OggDecoder(std::string bytes);
  OggDecoder(const OggDecoder&) = delete;
  ~OggDecoder();

  std::int64_t Frames() const { return frames; }
  int Channels() const { return channels; }
  int Rate() const { return rate; }

  /// Fills the front of `samples`, and returns how many there were: 0 at the end.
  size_t Read(std::span<short> samples);
  void Restart();
  /// Puts the next samples, as many as `scratch` holds, into a buffer of the device. False at the end.
  bool FillBuffer(unsigned buffer, std::span<short> scratch);
  /// Puts samples read before into a buffer of the device.
  void Upload(unsigned buffer, std::span<const short> samples) const;

 private:
  std::string bytes;
  std::int64_t position = 0;
  sf_private_tag* file = nullptr;
  std::int64_t frames = 0;
  int channels = 0;
  int rate = 0;
};

}  // namespace engine
