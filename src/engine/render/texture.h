#pragma once

#include <functional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/roster.h"
#include "engine/render/picture.h"

namespace engine {

/// A premultiplied picture that goes to the graphics device when it is first drawn. Texture coordinates start at
/// its top left.
class Texture {
 public:
  static constexpr std::string_view KIND = "texture";
  static std::shared_ptr<Texture> Load(const AssetSource& source);
  /// Of pixels that its holder keeps as well, so that they are in memory once.
  static std::shared_ptr<Texture> FromPicture(std::string name, std::shared_ptr<const Picture> picture);

  struct Format {
    int width = 1;
    int height = 1;
    bool repeatX = false;
    bool repeatY = false;
    /// Drawn without blending, which is much cheaper.
    bool opaque = false;
    bool mipmaps = false;
    /// One byte to a pixel, drawn as white of that opacity, and filled by `Write`.
    bool coverage = false;
  };

  Texture(std::string name, Format format, std::function<Picture()> decode);
  Texture(const Texture&) = delete;
  ~Texture();

  const std::string& Name() const { return name; }
  const Format& GetFormat() const { return format; }
  size_t MemorySize() const;
  /// Every texture that is on the device now.
  static Roster<const Texture>& Uploaded();

  /// Its pixels. Throws a ContentError when its file is damaged.
  Picture Decode() const;
  /// The device's name for it.
  unsigned Handle() const;
  /// Replaces a region of a coverage texture.
  void Write(int x, int y, int width, int height, const std::uint8_t* coverage);

 private:
  std::string name;
  Format format;
  std::function<Picture()> decode;
  // Uploaded as they are, when they are in memory already.
  std::shared_ptr<const Picture> pixels;
  mutable unsigned handle = 0;
};

}  // namespace engine
