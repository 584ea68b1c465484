#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"

namespace engine {

class Package;

/// An Ogg file. A short one is decoded once, on first use; a long one, such as music, is streamed as it plays.
class AudioClip {
 public:
  static constexpr std::string_view KIND = "sound";
  static std::shared_ptr<AudioClip> Load(const AssetSource& source);
  AudioClip(const Package& package, std::string file, std::string address);
  ~AudioClip();

  const std::string& Address() const { return address; }
  /// In seconds. Like playing, it throws a ContentError when the file is damaged.
  float Length() const;
  /// Decodes a short clip now, so that its first use does not have to.
  void Preload() const;

 private:
  friend class Voice;

  bool IsStreamed() const;
  std::string Bytes() const;
  /// The device's copy of a short clip.
  unsigned Buffer() const;

  const Package& package;
  std::string file;
  std::string address;
  mutable float length = -1;
  mutable unsigned buffer = 0;
};

}  // namespace engine
