#pragma once

#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// How a text is to be set.
struct TextFormat {
  bool operator==(const TextFormat&) const = default;

  /// A side of 0 sets no limit.
  Rect box;
  Alignment align;
  /// The em, and the least that it may shrink to for the text to fit.
  float size = 0;
  float minSize = 0;
  /// From baseline to baseline, in ems.
  float lineSpacing = 1;
  bool wrap = true;
};

/// A text broken into lines and placed in its box. It shrinks to fit; what is too long even then ends in an ellipsis.
/// Letters that the font lacks are drawn by the fallback fonts, if the engine has them, and set as question marks when
/// none has them. Text that runs from right to left reads so, within a line and beside other scripts.
class TextLayout {
 public:
  struct Glyph {
    const Font* font = nullptr;
    std::uint32_t glyph = 0;
    /// Its index in the text; -1 for the ellipsis.
    int character = 0;
    /// On the baseline, in the box's coordinates.
    Vec2 pen;
    float advance = 0;
  };

  /// Allocates only for a text longer than any before.
  void Set(const Font& font, std::string_view utf8, const TextFormat& format);

  const std::vector<Glyph>& Glyphs() const { return glyphs; }
  /// The em after shrinking.
  float Size() const { return size; }
  int LineCount() const { return static_cast<int>(lines.size()); }
  /// The box around the lines.
  Rect Bounds() const { return bounds; }

 private:
  /// A range of `shaped`, and its width in ems.
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
  };

  void Shape(const Font& font, std::string_view utf8);
  /// Finds the direction of each character, for a text with letters that run from right to left.
  void FindDirections();
  /// Finds the font and the script that shape each character.
  void ChooseFonts(const Font& font);
  /// Breaks the lines for the current size. False when the text does not fit, or only by splitting a word.
  bool Break(const TextFormat& format);
  Line Trimmed(size_t begin, size_t end) const;
  size_t MaxLines(const TextFormat& format) const;
  void Place(const Font& font, const TextFormat& format);

  std::u32string characters;
  /// The text as a whole reads from right to left.
  bool rightToLeft = false;
  std::vector<ShapedGlyph> shaped;
  std::vector<Line> lines;
  std::vector<Glyph> glyphs;
  float size = 0;
  Rect bounds;
};

}  // namespace engine
