#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace engine {

class Painter;

/// One texture of the glyphs that have been drawn lately, each at its size in pixels. When full it starts afresh.
class GlyphAtlas {
 public:
  static constexpr int SIDE = 1536;
  /// Larger glyphs are drawn at this size and magnified.
  static constexpr float MAX_PIXEL_SIZE = 320;

  struct Entry {
    /// In pixels from the pen; empty for a glyph without ink.
    Rect rect;
    Rect uv;
  };

  /// Good until the next call. `painter` is flushed before glyphs that it may hold are overwritten.
  const Entry& Find(const Font& font, std::uint32_t glyph, float pixelSize, float outline, Painter& painter);
  const Texture& GetTexture() const { return texture; }
  /// Changes whenever the atlas starts afresh, so that an entry kept from before then is known to be gone.
  std::uint64_t Generation() const { return generation; }

 private:
  struct Key {
    std::uint32_t font, glyph;
    float pixelSize, outline;

    auto operator<=>(const Key&) const = default;
  };
  /// A row that takes glyphs of about its height.
  struct Shelf {
    int y, height, used;
  };

  /// Null when there is no room.
  Shelf* ShelfFor(int width, int height);
  Entry Store(Shelf& shelf);

  Texture texture{"glyphs", {.width = SIDE, .height = SIDE, .coverage = true}, {}};
  std::map<Key, Entry> entries;
  std::vector<Shelf> shelves;
  GlyphBitmap bitmap;
  std::uint64_t generation = 0;
};

}  // namespace engine
