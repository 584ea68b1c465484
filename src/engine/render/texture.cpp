#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/assets/package.h"

namespace engine {
namespace {

// Atlases are padded for this many halvings.
constexpr int SMALLEST_MIP_LEVEL = 2;
// A smaller picture is whole on the device: leaving off its finest level would save little.
constexpr int LEAST_SIDE_LEFT_OFF = 256;

/// Each pixel the mean of four, as the device makes its levels.
Picture Halved(const Picture& picture) {
  Picture half(std::max(1, picture.width / 2), std::max(1, picture.height / 2));
  for (int y = 0; y < half.height; ++y) {
    const int top = std::min(2 * y, picture.height - 1), bottom = std::min(2 * y + 1, picture.height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int left = std::min(2 * x, picture.width - 1), right = std::min(2 * x + 1, picture.width - 1);
      const std::uint8_t* a = picture.At(left, top);
      const std::uint8_t* b = picture.At(right, top);
      const std::uint8_t* c = picture.At(left, bottom);
      const std::uint8_t* d = picture.At(right, bottom);
      std::uint8_t* out = half.At(x, y);
      for (int channel = 0; channel < 4; ++channel) {
        out[channel] = static_cast<std::uint8_t>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
      }
    }
  }
  return half;
}

std::uint64_t lastRevision = 0;

// The one texture whose picture is being decoded, so that a window that grows does not decode them all at once.
const Texture* fetching = nullptr;
// Those to be decoded ahead of their first drawing, in turn.
std::vector<const Texture*> prefetching;
// Those that go from the device once they have not been drawn for a while.
std::vector<const Texture*> mayGoing;
std::uint64_t frameNow = 0;

}  // namespace

std::shared_ptr<Texture> Texture::Load(const AssetSource& source) {
  const Json& data = source.entry.data;
  Format format{data.At("width").AsInt(), data.At("height").AsInt(), data.At("repeatX").AsBool(),
                data.At("repeatY").AsBool(), data.At("opaque").AsBool()};
  format.mipmaps = !format.repeatX && !format.opaque;
  auto read = [&package = source.package, file = source.entry.file] { return package.Read(file); };
  auto texture = std::make_shared<Texture>(source.Address(), format, [read] { return Picture::FromPng(read()); });
  texture->read = std::move(read);
  texture->mayLeaveOff = format.mipmaps && std::max(format.width, format.height) >= LEAST_SIDE_LEFT_OFF;
  return texture;
}

std::shared_ptr<Texture> Texture::FromPicture(std::string name, std::shared_ptr<const Picture> picture) {
  const Format format{.width = picture->width, .height = picture->height, .mipmaps = true};
  auto texture = std::make_shared<Texture>(std::move(name), format, [picture] { return *picture; });
  texture->pixels = std::move(picture);
  return texture;
}

Texture::Texture(std::string name, Format format, std::function<Picture()> decode)
    : name(std::move(name)), format(format), decode(std::move(decode)), revision(++lastRevision) {}

Texture::~Texture() {
  if (whole.valid()) whole.wait();
  if (fetching == this) fetching = nullptr;
  std::erase(prefetching, this);
  std::erase(mayGoing, this);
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
  size_t levels = 0;
  for (int level = leftOff; level <= (format.mipmaps ? SMALLEST_MIP_LEVEL : 0); ++level) levels += base >> (2 * level);
  return levels;
}

Picture Texture::Decode() const {
  return decode ? Within(name, decode) : Picture();
}

unsigned Texture::Handle() const {
  lastDrawn = frameNow;
  if (handle) {
    if (leftOff > 0 && finestWanted && !whole.valid()) FetchFinestLevel();
    return handle;
  }
  if (fetching == this) {
    fetching = nullptr;
    SendFetchedPicture();
    return handle;
  }
  std::erase(prefetching, this);
  const int skipped = LeavesOffFinestLevel() ? 1 : 0;
  const Picture decoded = pixels ? Picture() : Decode();
  const Picture& picture = pixels ? *pixels : decoded;
  Send(skipped > 0 ? Halved(picture) : picture, skipped);
  Uploaded().Add(this);
  return handle;
}

void Texture::Send(const Picture& picture, int skipped) const {
  revision = ++lastRevision;
  glGenTextures(1, &handle);
  glBindTexture(GL_TEXTURE_2D, handle);
  if (format.coverage) {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, format.width, format.height);
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
  } else {
    leftOff = skipped;
    // Room for only the levels that are drawn: given a picture alone, the device makes room for every halving. One
    // of a few pixels has fewer halvings than that, and the device refuses room for levels that it does not have.
    const int halvings = std::bit_width(static_cast<unsigned>(std::max(picture.width, picture.height))) - 1;
    const int levels = format.mipmaps ? std::min(SMALLEST_MIP_LEVEL - skipped, halvings) + 1 : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, picture.width, picture.height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.pixels.data());
    if (format.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, format.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, format.repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, format.repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void Texture::FetchFinestLevel() const {
  if (!fetching) StartFetch();
}

void Texture::StartFetch() const {
  fetching = this;
  // On the device it lacks only its finest level; off it, it goes as it would when drawn.
  fetchedSkips = handle || !LeavesOffFinestLevel() ? 0 : 1;
  // The package is read here, as only one thread may read it; the decoding is what takes long.
  whole = std::async(std::launch::async, [bytes = Within(name, read), halved = fetchedSkips > 0] {
    const Picture picture = Picture::FromPng(bytes);
    return halved ? Halved(picture) : picture;
  });
}

void Texture::SendFetchedPicture() const {
  const Picture picture = Within(name, [&] { return whole.get(); });
  if (handle) {
    glDeleteTextures(1, &handle);
    Send(picture, 0);
    return;
  }
  Send(picture, fetchedSkips);
  Uploaded().Add(this);
}

bool Texture::SendFetched(bool waiting) {
  if (!fetching && !prefetching.empty()) {
    const Texture* next = prefetching.front();
    prefetching.erase(prefetching.begin());
    next->StartFetch();
    if (!waiting) return false;
  }
  if (!fetching) return false;
  if (!waiting && fetching->whole.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  std::exchange(fetching, nullptr)->SendFetchedPicture();
  return true;
}

void Texture::Prefetch() const {
  mayGo = false;
  std::erase(mayGoing, this);
  if (handle || fetching == this || !read || std::ranges::find(prefetching, this) != prefetching.end()) return;
  prefetching.push_back(this);
}

void Texture::LetGoWhenUndrawn() const {
  std::erase(prefetching, this);
  if (!std::exchange(mayGo, true)) mayGoing.push_back(this);
}

void Texture::LetUndrawnGo(std::uint64_t frame) {
  frameNow = frame;
  for (const Texture* texture : mayGoing) {
    if ((texture->handle || fetching == texture) && frame >= texture->lastDrawn + UNDRAWN_FRAMES) {
      texture->Unload();
      return;
    }
  }
}

void Texture::Unload() const {
  if (fetching == this) {
    whole.wait();
    whole = {};
    fetching = nullptr;
  }
  if (!handle) return;
  glDeleteTextures(1, &handle);
  handle = 0;
  Uploaded().Remove(this);
  // One that was drawn closely comes back whole, as it is likely to be drawn so again.
  leftOff = 0;
}

void Texture::Write(int x, int y, int width, int height, const std::uint8_t* coverage) {
  revision = ++lastRevision;
  glBindTexture(GL_TEXTURE_2D, Handle());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

}  // namespace engine
