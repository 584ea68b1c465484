#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace engine {

class Font;

/// One glyph of a shaped text. Lengths are in ems.
struct ShapedGlyph {
  /// The font that draws it.
  const Font* font = nullptr;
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

  /// Appends the glyphs of `text[begin, end)`, in the order of its characters even when it runs from right to left.
  /// The rest of the text is context, for letters that join. `script` is an ISO 15924 tag, as HarfBuzz has it.
  /// Ligatures are off, so that every character has a place of its own.
  void Shape(std::u32string_view text, size_t begin, size_t end, std::uint32_t script, bool rightToLeft,
             std::vector<ShapedGlyph>& glyphs) const;
  /// One character on its own.
  ShapedGlyph GlyphOf(char32_t character) const;
  /// The box around the glyph's ink, in ems from the pen.
  Rect Ink(std::uint32_t glyph) const;
  /// Draws the glyph `pixelSize` to the em, grown by `outline` pixels all round, with round corners.
  void Rasterise(std::uint32_t glyph, float pixelSize, float outline, GlyphBitmap& bitmap) const;

  /// Fits a font that stands in for another's missing letters: its capitals are made as tall as `capHeight`, and
  /// its strokes are thickened by `embolden` ems, for a face lighter than the one that it stands beside.
  void FitBeside(float capHeight, float embolden);

 private:
  struct Handles;

  std::string bytes;
  std::unique_ptr<Handles> handles;
  std::uint32_t id = 0;
  float emsPerUnit = 0;
  float capHeight = 0;
  float scale = 1;
  float embolden = 0;
};

}  // namespace engine
