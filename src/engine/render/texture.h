#pragma once

#include <functional>
#include <future>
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
  /// Changes whenever its pixels on the device may have changed, to a number that no other texture has had.
  std::uint64_t Revision() const { return revision; }

  /// Whether its finest level is still off the device, until something is drawn from it at less than two texels to
  /// a pixel. Much art shows at two texels a pixel or more, where that level is never sampled.
  bool LeavesOffFinestLevel() const { return mayLeaveOff && !finestWanted; }
  /// Something is drawn where the device samples its finest level. Until then it comes: a picture on the device
  /// gets it within a few frames, decoded on a thread, and one not yet on the device goes whole.
  void WantFinestLevel() const { finestWanted = true; }
  /// Sends the whole picture that a thread has decoded, once it is ready, or at once when `waiting`. Once a frame.
  /// Whether it sent one.
  static bool SendFetched(bool waiting = false);

  /// Decodes it on a thread, one texture at a time, to be on the device before it is first drawn, and keeps it there.
  /// Drawn before that, it waits for its picture.
  void Prefetch() const;
  /// Takes it off the device once it has gone UNDRAWN_FRAMES without being drawn; it comes again when it is drawn or
  /// fetched, whole if its finest level had come.
  void LetGoWhenUndrawn() const;
  static constexpr std::uint64_t UNDRAWN_FRAMES = 60;
  /// Once a frame, with its number: takes off the device one texture that may go and has not been drawn for long
  /// enough.
  static void LetUndrawnGo(std::uint64_t frame);

 private:
  /// To the device as a new texture, but for its `skipped` finest levels.
  void Send(const Picture& whole, int skipped) const;
  /// Decodes the picture again on a thread, one texture at a time.
  void FetchFinestLevel() const;
  /// Decodes on a thread the picture as it goes to the device.
  void StartFetch() const;
  /// Sends the picture that a thread has decoded.
  void SendFetchedPicture() const;
  /// Off the device now.
  void Unload() const;

  std::string name;
  Format format;
  std::function<Picture()> decode;
  // The file's bytes, for a texture decoded from a file, so that it can be decoded again off the main thread.
  std::function<std::string()> read;
  // Uploaded as they are, when they are in memory already.
  std::shared_ptr<const Picture> pixels;
  mutable unsigned handle = 0;
  // Levels of the picture that are not on the device, from the finest.
  mutable int leftOff = 0;
  bool mayLeaveOff = false;
  mutable bool finestWanted = false;
  // The picture that a thread decodes, whole or without its finest level.
  mutable std::future<Picture> whole;
  mutable std::uint64_t revision;
  // The frame in which it was last drawn, and whether it goes from the device once undrawn for long enough.
  mutable std::uint64_t lastDrawn = 0;
  mutable bool mayGo = false;
  // Levels left off the picture that a thread decodes.
  mutable int fetchedSkips = 0;
};

}  // namespace engine
