/*
 * Rasterises a glyph when it is first asked for and packs it into one texture, in rows called
 * shelves. A miss runs from the font through the shared bitmap to a shelf, and then into the
 * texture. When no shelf has room, all entries and shelves go at once and packing starts again.
 */
#include "engine/ui/glyph_atlas.h"

#include "engine/render/painter.h"

namespace engine {
namespace {

/// Shelves come in multiples of this height, so that similar glyphs share them.
constexpr int SHELF_STEP = 8;

}  // namespace

const GlyphAtlas::Entry& GlyphAtlas::Find(const Font& font, std::uint32_t glyph, float pixelSize, float outline,
                                          Painter& painter) {
  const Key key{font.Id(), glyph, pixelSize, outline};
  if (const auto found = entries.find(key); found != entries.end()) return found->second;

  font.Rasterise(glyph, pixelSize, outline, bitmap);
  // The empty entry is kept too, so the glyph is not rasterised again at the next request.
  if (bitmap.width == 0 || bitmap.width > SIDE || bitmap.height > SIDE) return entries[key];
  Shelf* shelf = ShelfFor(bitmap.width, bitmap.height);
  if (!shelf) {
    painter.Flush();
    entries.clear();
    shelves.clear();
    ++generation;
    // Cannot be null now: the bitmap fits in SIDE, a multiple of SHELF_STEP, so its rounded height
    // still fits in the emptied texture.
    shelf = ShelfFor(bitmap.width, bitmap.height);
  }
  return entries[key] = Store(*shelf);
}

GlyphAtlas::Shelf* GlyphAtlas::ShelfFor(int width, int height) {
  // A height of 13 becomes (13 + 7) / 8 * 8 = 16.
  height = (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
  for (Shelf& shelf : shelves) {
    if (shelf.height == height && shelf.used + width <= SIDE) return &shelf;
  }
  const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
  return y + height <= SIDE ? &shelves.emplace_back(Shelf{y, height, 0}) : nullptr;
}

GlyphAtlas::Entry GlyphAtlas::Store(Shelf& shelf) {
  texture.Write(shelf.used, shelf.y, bitmap.width, bitmap.height, bitmap.coverage.data());
  const auto point = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
  const Vec2 size = point(bitmap.width, bitmap.height);
  const Vec2 corner = point(bitmap.left, bitmap.top - bitmap.height);
  // The bitmap's bottom edge, as texture rows count from the top; flip makes v fall while the quad
  // rises.
  const Vec2 texel = point(shelf.used, shelf.y + bitmap.height);
  shelf.used += bitmap.width;

  // The quad ends half-way into the bitmap's clear margin, so filtering never reaches a neighbour.
  const Vec2 inset{0.5f, 0.5f};
  const Vec2 flip{1, -1};
  return {Rect::Between(corner + inset, corner + size - inset),
          Rect::Between((texel + inset * flip) / SIDE, (texel + (size - inset) * flip) / SIDE)};
}

}  // namespace engine
