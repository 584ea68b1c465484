#include "engine/ui/text_layout.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/services.h"
#include "engine/ui/font_fallbacks.h"

namespace engine {
namespace {

constexpr char32_t STAND_IN = U'?';
constexpr char32_t ELLIPSIS = U'\u2026';
/// Halvings of the range of sizes, which find the best to within a hundredth of it.
constexpr int SHRINK_STEPS = 7;
/// Keeps rounding from breaking a text that fits exactly.
constexpr float SLACK = 0.001f;

bool IsNeutral(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

bool RunsRightToLeft(char32_t character) {
  switch (u_charDirection(static_cast<UChar32>(character))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE:
      return true;
    default:
      return false;
  }
}

/// A mark, a joiner or a variation selector, which belongs with the letter before it.
bool Follows(hb_unicode_funcs_t* unicode, char32_t character) {
  switch (hb_unicode_general_category(unicode, character)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
  }
}

/// What setting a text works with. A layout is set all at once, so all of them share these, and a text costs no more
/// to keep for the scripts and directions that it was set with.
struct Scratch {
  /// For each character: its direction's embedding level, odd for right to left, or nothing when all run left to
  /// right; the font and the script that shape it.
  std::vector<std::uint8_t> levels;
  std::vector<const Font*> fonts;
  std::vector<std::uint32_t> scripts;
  /// A line's glyphs as they are seen, left to right.
  std::vector<std::uint8_t> lineLevels;
  std::vector<std::int32_t> seenOrder;
};
thread_local Scratch scratch;

int LevelOf(size_t character) {
  return scratch.levels.empty() ? 0 : scratch.levels[character];
}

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
  FindDirections();
  ChooseFonts(font);

  // Each run of one font, script and direction is shaped on its own.
  shaped.clear();
  for (size_t begin = 0; begin < characters.size();) {
    size_t end = begin + 1;
    while (end < characters.size() && scratch.fonts[end] == scratch.fonts[begin] &&
           scratch.scripts[end] == scratch.scripts[begin] && LevelOf(end) == LevelOf(begin)) {
      ++end;
    }
    scratch.fonts[begin]->Shape(characters, begin, end, scratch.scripts[begin], LevelOf(begin) % 2 == 1, shaped);
    begin = end;
  }

  const ShapedGlyph standIn = font.GlyphOf(STAND_IN);
  for (ShapedGlyph& glyph : shaped) {
    if (glyph.glyph == 0) glyph = {&font, standIn.glyph, glyph.character, standIn.advance};
  }
}

void TextLayout::FindDirections() {
  scratch.levels.clear();
  rightToLeft = false;
  if (std::ranges::none_of(characters, RunsRightToLeft)) return;

  std::u16string units;
  std::vector<size_t> firstUnit;
  for (const char32_t character : characters) {
    firstUnit.push_back(units.size());
    if (U16_LENGTH(character) == 2) {
      units += static_cast<char16_t>(U16_LEAD(character));
      units += static_cast<char16_t>(U16_TRAIL(character));
    } else {
      units += static_cast<char16_t>(character);
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  // A text takes the direction of its first letter, as a name typed in its own script would.
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(units.data()), static_cast<std::int32_t>(units.size()),
                UBIDI_DEFAULT_LTR, nullptr, &status);
  const UBiDiLevel* unitLevels = ubidi_getLevels(bidi.get(), &status);
  if (U_FAILURE(status)) return;
  for (const size_t unit : firstUnit) scratch.levels.push_back(unitLevels[unit]);
  rightToLeft = ubidi_getParaLevel(bidi.get()) % 2 == 1;
}

void TextLayout::ChooseFonts(const Font& font) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  const size_t count = characters.size();
  scratch.scripts.resize(count);
  scratch.fonts.resize(count);

  // Spaces, digits, punctuation and marks take the script of the letters before them, or else of those after.
  hb_script_t around = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < count; ++i) {
    const hb_script_t own = hb_unicode_script(unicode, characters[i]);
    if (!IsNeutral(own)) {
      if (IsNeutral(around))
        std::fill(scratch.scripts.begin(), scratch.scripts.begin() + static_cast<std::ptrdiff_t>(i), own);
      around = own;
    }
    scratch.scripts[i] = around;
  }
  if (IsNeutral(around)) std::ranges::fill(scratch.scripts, HB_SCRIPT_LATIN);

  FontFallbacks* fallbacks = TryUse<FontFallbacks>();
  for (size_t i = 0; i < count; ++i) {
    const char32_t character = characters[i];
    const Font* chosen = &font;
    if (i > 0 && Follows(unicode, character) &&
        (scratch.fonts[i - 1]->CanDraw(character) ||
         u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))) {
      // Shaped with its letter; a joiner that the font lacks is left out by the shaper.
      chosen = scratch.fonts[i - 1];
    } else if (fallbacks && character != '\n' && !font.CanDraw(character)) {
      const Font* found = fallbacks->For(character, scratch.scripts[i], hb_unicode_script(unicode, character), font);
      if (found) chosen = found;
    }
    scratch.fonts[i] = chosen;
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
    const auto add = [&](const ShapedGlyph& glyph, int character) {
      glyphs.push_back({glyph.font, glyph.glyph, character, pen + glyph.offset * size, glyph.advance * size});
      pen.x += glyph.advance * size;
    };
    // What is cut off a text that reads from right to left is at its left.
    if (cut && rightToLeft) add(ellipsis, -1);
    const auto count = static_cast<std::int32_t>(line.end - line.begin);
    scratch.seenOrder.resize(static_cast<size_t>(count));
    if (scratch.levels.empty()) {
      for (std::int32_t i = 0; i < count; ++i) scratch.seenOrder[static_cast<size_t>(i)] = i;
    } else {
      scratch.lineLevels.clear();
      for (size_t i = line.begin; i < line.end; ++i) scratch.lineLevels.push_back(scratch.levels[shaped[i].character]);
      ubidi_reorderVisual(scratch.lineLevels.data(), count, scratch.seenOrder.data());
    }
    for (const std::int32_t i : scratch.seenOrder) {
      const ShapedGlyph& glyph = shaped[line.begin + static_cast<size_t>(i)];
      add(glyph, glyph.character);
    }
    if (cut && !rightToLeft) add(ellipsis, -1);
    baseline -= size * format.lineSpacing;
  }
}

}  // namespace engine
