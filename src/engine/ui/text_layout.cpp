#include "engine/ui/text_layout.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr char32_t STAND_IN = U'?';
constexpr char32_t ELLIPSIS = U'\u2026';
/// Halvings of the range of sizes, which find the best to within a hundredth of it.
constexpr int SHRINK_STEPS = 7;
/// Keeps rounding from breaking a text that fits exactly.
constexpr float SLACK = 0.001f;

float WidthInEms(const TextFormat& format, float size) {
  return format.box.width > 0 ? format.box.width / size + SLACK : std::numeric_limits<float>::infinity();
}

}  // namespace

void TextLayout::Set(const Font& font, std::string_view utf8, const TextFormat& format) {
  Shape(font, utf8);
  size = format.size;
  if (!Break(format) && format.minSize < format.size) {
    float fits = format.minSize;
    float tooLarge = format.size;
    for (int i = 0; i < SHRINK_STEPS; ++i) {
      size = (fits + tooLarge) / 2;
      (Break(format) ? fits : tooLarge) = size;
    }
    size = fits;
    Break(format);
  }
  Place(font, format);
}

void TextLayout::Shape(const Font& font, std::string_view utf8) {
  characters.clear();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(bytes, i, utf8.size(), character);
    characters += character < ' ' && character != '\n' ? U' ' : static_cast<char32_t>(character);
  }
  font.Shape(characters, shaped);

  const ShapedGlyph standIn = font.GlyphOf(STAND_IN);
  for (ShapedGlyph& glyph : shaped) {
    if (glyph.glyph == 0) glyph = {standIn.glyph, glyph.character, standIn.advance};
  }
}

bool TextLayout::Break(const TextFormat& format) {
  const float limit = WidthInEms(format, size);
  bool fits = true;
  size_t begin = 0;
  size_t lastBreak = 0;
  float width = 0;

  lines.clear();
  for (size_t i = 0; i < shaped.size();) {
    const char32_t character = characters[shaped[i].character];
    const bool overflows = character != ' ' && character != '\n' && width + shaped[i].advance > limit;
    const bool canBreak = format.wrap && lastBreak > begin;
    if (overflows && !canBreak) fits = false;

    if (character == '\n' || (overflows && format.wrap && i > begin)) {
      if (overflows && canBreak) i = lastBreak;
      lines.push_back(Trimmed(begin, i));
      begin = overflows ? i : ++i;
      width = 0;
    } else {
      width += shaped[i++].advance;
      if (character == ' ' || character == '-') lastBreak = i;
    }
  }
  lines.push_back(Trimmed(begin, shaped.size()));
  const bool highEnough = format.box.height <= 0 || size <= format.box.height;
  return fits && highEnough && lines.size() <= MaxLines(format);
}

TextLayout::Line TextLayout::Trimmed(size_t begin, size_t end) const {
  while (end > begin && characters[shaped[end - 1].character] == ' ') --end;
  Line line{begin, end};
  for (size_t i = begin; i < end; ++i) line.width += shaped[i].advance;
  return line;
}

size_t TextLayout::MaxLines(const TextFormat& format) const {
  if (format.box.height <= 0) return std::numeric_limits<size_t>::max();
  return 1 + static_cast<size_t>(std::max(0.0f, (format.box.height / size - 1) / format.lineSpacing + SLACK));
}

void TextLayout::Place(const Font& font, const TextFormat& format) {
  const bool linesDropped = lines.size() > MaxLines(format);
  if (linesDropped) lines.resize(MaxLines(format));

  const Vec2 focus = format.align.In(format.box);
  const float height = size * (1 + static_cast<float>(lines.size() - 1) * format.lineSpacing);
  bounds = {focus.x, focus.y - height * format.align.y, 0, height};
  // Capitals are centred in their line, which is what looks level on a button.
  float baseline = bounds.Max().y - size * (1 + font.CapHeight()) / 2;

  const ShapedGlyph ellipsis = font.GlyphOf(ELLIPSIS);
  const float limit = WidthInEms(format, size);
  glyphs.clear();
  for (Line& line : lines) {
    const bool cut = line.width > limit || (linesDropped && &line == &lines.back());
    if (cut) line.width += ellipsis.advance;
    while (line.width > limit && line.end > line.begin) line.width -= shaped[--line.end].advance;

    Vec2 pen{focus.x - line.width * size * format.align.x, baseline};
    bounds.x = std::min(bounds.x, pen.x);
    bounds.width = std::max(bounds.width, line.width * size);
    for (size_t i = line.begin; i < line.end; ++i) {
      glyphs.push_back({shaped[i].glyph, shaped[i].character, pen + shaped[i].offset * size, shaped[i].advance * size});
      pen.x += shaped[i].advance * size;
    }
    if (cut) glyphs.push_back({ellipsis.glyph, -1, pen, ellipsis.advance * size});
    baseline -= size * format.lineSpacing;
  }
}

}  // namespace engine
