#include "engine/ui/font.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <algorithm>
#include <utility>

#include "engine/assets/package.h"

namespace engine {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr int SUBPIXELS = 64;
/// How far a stand-in font may be scaled to match the capitals of the font that it stands beside.
constexpr float MIN_FIT = 0.75f;
constexpr float MAX_FIT = 1.35f;

constexpr hb_feature_t NO_LIGATURES[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END},
                                         {HB_TAG('c', 'l', 'i', 'g'), 0, 0, HB_FEATURE_GLOBAL_END}};

FT_F26Dot6 Subpixels(float pixels) {
  return std::lround(pixels * SUBPIXELS);
}

Vec2 Pixels(const FT_Vector& point) {
  return Vec2{static_cast<float>(point.x), static_cast<float>(point.y)} / SUBPIXELS;
}

void Fill(FT_Library library, FT_Outline& shape, GlyphBitmap& bitmap) {
  // Moves the bitmap's lower left corner to the origin, which `RoundPen` relies on afterwards.
  // With left -2, top 15 and height 20 the shape goes 2 pixels right and 5 up.
  FT_Outline_Translate(&shape, -bitmap.left * SUBPIXELS, (bitmap.height - bitmap.top) * SUBPIXELS);
  const FT_Bitmap target{.rows = static_cast<unsigned>(bitmap.height),
                         .width = static_cast<unsigned>(bitmap.width),
                         .pitch = bitmap.width,
                         .buffer = bitmap.coverage.data(),
                         .num_grays = 256,
                         .pixel_mode = FT_PIXEL_MODE_GRAY};
  FT_Outline_Get_Bitmap(library, &shape, &target);
}

/// Traces a shape with a round pen. FreeType's stroker would leave holes in counters narrower than the pen.
class RoundPen {
 public:
  RoundPen(GlyphBitmap& bitmap, float radius) : bitmap(bitmap), radius(radius) {}

  /// The shape's origin is the bitmap's lower left corner.
  void Trace(FT_Outline& shape) {
    using Point = const FT_Vector*;
    // FreeType takes plain function pointers, so the steps capture nothing and get the pen through
    // `user`. Each returns 0, as any other value would stop the walk.
    static constexpr auto pen = [](void* user) -> RoundPen& { return *static_cast<RoundPen*>(user); };
    const FT_Outline_Funcs steps{.move_to = [](Point to, void* user) { return pen(user).at = Pixels(*to), 0; },
                                 .line_to = [](Point to, void* user) { return pen(user).LineTo(Pixels(*to)), 0; },
                                 .conic_to =
                                     [](Point control, Point to, void* user) {
                                       const Vec2 corner = Pixels(*control), end = Pixels(*to);
                                       // A quadratic curve becomes a cubic whose control points
                                       // lie two thirds of the way to the corner: from 0 by 3 to 6
                                       // they are 2 and 4.
                                       pen(user).CurveTo(Lerp(corner, pen(user).at, 1.0f / 3),
                                                         Lerp(corner, end, 1.0f / 3), end);
                                       return 0;
                                     },
                                 .cubic_to =
                                     [](Point first, Point second, Point to, void* user) {
                                       pen(user).CurveTo(Pixels(*first), Pixels(*second), Pixels(*to));
                                       return 0;
                                     }};
    FT_Outline_Decompose(&shape, &steps, this);
  }

 private:
  void CurveTo(Vec2 first, Vec2 second, Vec2 end) {
    const Vec2 start = at;
    // The root of the length keeps each chord within a fraction of a pixel of the curve.
    const int chords = 1 + static_cast<int>(std::sqrt((end - start).Length()));
    // Ends 100 pixels apart get 1 + 10 = 11 chords, and `t` reaches 1 on the last, so the curve
    // arrives at `end`.
    for (int i = 1; i <= chords; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(chords);
      const Vec2 middle = Lerp(first, second, t);
      LineTo(Lerp(Lerp(Lerp(start, first, t), middle, t), Lerp(middle, Lerp(second, end, t), t), t));
    }
  }

  void LineTo(Vec2 end) {
    const Vec2 start = std::exchange(at, end);
    const Vec2 along = end - start;
    if (along == Vec2{}) return;
    // The extra half pixel softens the edge. With a radius of 2, a pixel centre 1.5 away is full,
    // one 2 away gets 127 and one 2.5 away gets nothing.
    const float reach = radius + 0.5f;
    const auto range = [reach](float a, float b, int size) {
      return std::pair(std::max(0, static_cast<int>(std::min(a, b) - reach)),
                       std::min(size - 1, static_cast<int>(std::max(a, b) + reach)));
    };
    const auto [left, right] = range(start.x, end.x, bitmap.width);
    const auto [bottom, top] = range(start.y, end.y, bitmap.height);
    for (int y = bottom; y <= top; ++y) {
      for (int x = left; x <= right; ++x) {
        // `y` counts up from the bottom, but the rows are stored from the top: at height 20, `y` 0
        // is row 19.
        std::uint8_t& pixel = bitmap.coverage[(bitmap.height - 1 - y) * bitmap.width + x];
        if (pixel == 255) continue;
        const Vec2 offset = Vec2{x + 0.5f, y + 0.5f} - start;
        const float distance = (offset - along * Clamp01(Dot(offset, along) / along.LengthSquared())).Length();
        // The larger value wins, so overlapping lines do not add up and the fill beneath is kept.
        pixel = std::max(pixel, static_cast<std::uint8_t>(255 * Clamp01(reach - distance)));
      }
    }
  }

  GlyphBitmap& bitmap;
  float radius;
  Vec2 at;
};

}  // namespace

struct Font::Handles {
  // Runs even when the font's constructor throws, so handles may still be null here. The face
  // needs no call of its own, as it goes with the library.
  ~Handles() {
    hb_buffer_destroy(buffer);
    hb_font_destroy(shaper);
    FT_Done_FreeType(library);
  }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  hb_buffer_t* buffer = hb_buffer_create();
};

std::shared_ptr<Font> Font::Load(const AssetSource& source) {
  return std::make_shared<Font>(source.Bytes());
}

Font::Font(std::string fontBytes) : bytes(std::move(fontBytes)), handles(std::make_unique<Handles>()) {
  static std::uint32_t fontsLoaded = 0;
  id = ++fontsLoaded;

  const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
  if (FT_Init_FreeType(&handles->library) ||
      FT_New_Memory_Face(handles->library, data, std::ssize(bytes), 0, &handles->face) ||
      !FT_IS_SCALABLE(handles->face)) {
    throw ContentError("not a font that can be read");
  }
  // Neither library copies the bytes. `bytes` is declared before `handles`, and is therefore
  // destroyed after them.
  hb_blob_t* blob = hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  handles->shaper = hb_font_create(face);
  hb_face_destroy(face);
  hb_blob_destroy(blob);

  emsPerUnit = 1.0f / handles->face->units_per_EM;
  // `Ink` needs `emsPerUnit`, so this comes after it.
  capHeight = Ink(GlyphOf('H').glyph).Max().y;
}

Font::~Font() = default;

void Font::FitBeside(float otherCapHeight, float emboldenEms) {
  // Dividing by the old scale keeps repeated fits from piling up. Own capitals of 0.6 beside 0.72
  // give a scale of 1.2; 0.4 would give 1.8 and is held to 1.35.
  const float ownCapHeight = capHeight / scale;
  // A face without capitals keeps its own size.
  if (ownCapHeight > 0) scale = std::clamp(otherCapHeight / ownCapHeight, MIN_FIT, MAX_FIT);
  emsPerUnit = scale / static_cast<float>(handles->face->units_per_EM);
  capHeight = ownCapHeight * scale;
  embolden = emboldenEms;
}

bool Font::CanDraw(char32_t character) const {
  return GlyphOf(character).glyph != 0;
}

ShapedGlyph Font::GlyphOf(char32_t character) const {
  // Stays 0, the missing glyph, when the font lacks the character; `CanDraw` tests for that.
  hb_codepoint_t glyph = 0;
  hb_font_get_nominal_glyph(handles->shaper, character, &glyph);
  return {.font = this, .glyph = glyph, .advance = hb_font_get_glyph_h_advance(handles->shaper, glyph) * emsPerUnit};
}

Rect Font::Ink(std::uint32_t glyph) const {
  hb_glyph_extents_t box{};
  hb_font_get_glyph_extents(handles->shaper, glyph, &box);
  // HarfBuzz measures down from the top, with a negative height: a bearing of 700 and a height of
  // -900 put the bottom at -200.
  return {box.x_bearing * emsPerUnit, (box.y_bearing + box.height) * emsPerUnit, box.width * emsPerUnit,
          -box.height * emsPerUnit};
}

void Font::Shape(std::u32string_view text, size_t begin, size_t end, std::uint32_t script, bool rightToLeft,
                 std::vector<ShapedGlyph>& glyphs) const {
  hb_buffer_t* buffer = handles->buffer;
  hb_buffer_clear_contents(buffer);
  static_assert(sizeof(char32_t) == sizeof(hb_codepoint_t));
  // Clusters count from the start of the whole text, so `character` indexes `text` itself and not
  // the part from `begin`.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(begin), static_cast<int>(end - begin));
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
  hb_shape(handles->shaper, buffer, NO_LIGATURES, std::size(NO_LIGATURES));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  // Glyphs that earlier calls appended must stay out of the reversal.
  const size_t first = glyphs.size();
  for (unsigned i = 0; i < count; ++i) {
    glyphs.push_back({this,
                      infos[i].codepoint,
                      static_cast<int>(infos[i].cluster),
                      places[i].x_advance * emsPerUnit,
                      {places[i].x_offset * emsPerUnit, places[i].y_offset * emsPerUnit}});
  }
  // Right to left, HarfBuzz gives the glyphs as they are seen; the caller breaks lines in reading order.
  if (rightToLeft) std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(first), glyphs.end());
}

void Font::Rasterise(std::uint32_t glyph, float pixelSize, float outline, GlyphBitmap& bitmap) const {
  // A size of zero tells the caller that there is nothing to draw, as for a space; `coverage` then
  // keeps its old content.
  bitmap.width = bitmap.height = 0;
  FT_Face face = handles->face;
  if (FT_Set_Char_Size(face, 0, Subpixels(pixelSize * scale), 0, 0) ||
      FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || face->glyph->outline.n_points == 0) {
    return;
  }
  FT_Outline& shape = face->glyph->outline;
  if (embolden > 0) {
    const FT_Pos strength = Subpixels(embolden * pixelSize);
    FT_Outline_EmboldenXY(&shape, strength, strength);
    // Thickened about the stroke's middle, not grown up and to the right.
    FT_Outline_Translate(&shape, -strength / 2, -strength / 2);
  }

  const float reach = outline + 1;
  FT_BBox box;
  FT_Outline_Get_CBox(&shape, &box);
  const auto pixels = [](FT_Pos length) { return static_cast<float>(length) / SUBPIXELS; };
  // Rounding outwards keeps the margin whole: with an ink edge at 1.25 and an outline of 2, `left`
  // is floor(1.25 - 3) = -2.
  bitmap.left = static_cast<int>(std::floor(pixels(box.xMin) - reach));
  bitmap.top = static_cast<int>(std::ceil(pixels(box.yMax) + reach));
  bitmap.width = static_cast<int>(std::ceil(pixels(box.xMax) + reach)) - bitmap.left;
  bitmap.height = bitmap.top - static_cast<int>(std::floor(pixels(box.yMin) - reach));
  bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
  Fill(handles->library, shape, bitmap);
  if (outline > 0) RoundPen(bitmap, outline).Trace(shape);
}

}  // namespace engine
