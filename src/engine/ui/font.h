#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace engine {

/// One glyph of a shaped text. Lengths are in ems.
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  /// The index of the character that it draws.
  int character = 0;
  float advance = 0;
  Vec2 offset;
};

/// How much of each pixel a glyph covers, top row first, with a clear margin of one pixel.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  /// From the pen to the upper left corner, y up.
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> coverage;
};

/// A typeface, which shapes text and draws glyphs at any size.
class Font {
 public:
  static constexpr std::string_view KIND = "font";
  static std::shared_ptr<Font> Load(const AssetSource& source);

  /// Throws a ContentError when the bytes are no font.
  explicit Font(std::string bytes);
  ~Font();

  /// Different for every font that was ever loaded.
  std::uint32_t Id() const { return id; }
  /// The height of a capital letter, in ems.
  float CapHeight() const { return capHeight; }
  bool CanDraw(char32_t character) const;

  /// Replaces `glyphs`. Ligatures are off, so that every character has a place of its own.
  void Shape(std::u32string_view text, std::vector<ShapedGlyph>& glyphs) const;
  /// One character on its own.
  ShapedGlyph GlyphOf(char32_t character) const;
  /// The box around the glyph's ink, in ems from the pen.
  Rect Ink(std::uint32_t glyph) const;
  /// Draws the glyph `pixelSize` to the em, grown by `outline` pixels all round, with round corners.
  void Rasterise(std::uint32_t glyph, float pixelSize, float outline, GlyphBitmap& bitmap) const;

 private:
  struct Handles;

  std::string bytes;
  std::unique_ptr<Handles> handles;
  std::uint32_t id = 0;
  float emsPerUnit = 0;
  float capHeight = 0;
};

}  // namespace engine
