#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#include "engine/assets/package.h"

namespace engine {
namespace {

// Atlases are padded for this many halvings.
constexpr int SMALLEST_MIP_LEVEL = 2;

}  // namespace

std::shared_ptr<Texture> Texture::Load(const AssetSource& source) {
  const Json& data = source.entry.data;
  Format format{data.At("width").AsInt(), data.At("height").AsInt(), data.At("repeatX").AsBool(),
                data.At("repeatY").AsBool(), data.At("opaque").AsBool()};
  format.mipmaps = !format.repeatX && !format.opaque;
  return std::make_shared<Texture>(source.Address(), format, [&package = source.package, file = source.entry.file] {
    return Picture::FromPng(package.Read(file));
  });
}

std::shared_ptr<Texture> Texture::FromPicture(std::string name, std::shared_ptr<const Picture> picture) {
  const Format format{.width = picture->width, .height = picture->height, .mipmaps = true};
  auto texture = std::make_shared<Texture>(std::move(name), format, [picture] { return *picture; });
  texture->pixels = std::move(picture);
  return texture;
}

Texture::Texture(std::string name, Format format, std::function<Picture()> decode)
    : name(std::move(name)), format(format), decode(std::move(decode)) {}

Texture::~Texture() {
  if (!handle) return;
  glDeleteTextures(1, &handle);
  Uploaded().Remove(this);
}

Roster<const Texture>& Texture::Uploaded() {
  static Roster<const Texture> uploaded;
  return uploaded;
}

size_t Texture::MemorySize() const {
  const size_t base = size_t{format.coverage ? 1u : 4u} * format.width * format.height;
  size_t levels = base;
  for (int level = 1; format.mipmaps && level <= SMALLEST_MIP_LEVEL; ++level) levels += base >> (2 * level);
  return levels;
}

Picture Texture::Decode() const {
  return decode ? Within(name, decode) : Picture();
}

unsigned Texture::Handle() const {
  if (handle) return handle;
  const Picture decoded = pixels ? Picture() : Decode();
  const Picture& picture = pixels ? *pixels : decoded;
  glGenTextures(1, &handle);
  glBindTexture(GL_TEXTURE_2D, handle);
  if (format.coverage) {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, format.width, format.height);
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
  } else {
    // Room for only the levels that are drawn: given a picture alone, the device makes room for every halving. One of
    // a few pixels has fewer halvings than that, and the device refuses room for levels that it does not have.
    const int halvings = std::bit_width(static_cast<unsigned>(std::max(picture.width, picture.height))) - 1;
    const int levels = format.mipmaps ? std::min(SMALLEST_MIP_LEVEL, halvings) + 1 : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, picture.width, picture.height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.pixels.data());
    if (format.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, format.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, format.repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, format.repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  Uploaded().Add(this);
  return handle;
}

void Texture::Write(int x, int y, int width, int height, const std::uint8_t* coverage) {
  glBindTexture(GL_TEXTURE_2D, Handle());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

}  // namespace engine
