#include "engine/ui/font.h"

#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <hb.h>

#include <algorithm>

#include "engine/assets/package.h"

namespace engine {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr int SUBPIXELS = 64;

constexpr hb_feature_t NO_LIGATURES[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END},
                                         {HB_TAG('c', 'l', 'i', 'g'), 0, 0, HB_FEATURE_GLOBAL_END}};

FT_F26Dot6 Subpixels(float pixels) {
  return std::lround(pixels * SUBPIXELS);
}

/// Adds a shape to what the bitmap holds.
void Paint(FT_Library library, FT_Outline& shape, GlyphBitmap& bitmap) {
  FT_Raster_Params params{.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP, .user = &bitmap};
  params.clip_box = {bitmap.left, bitmap.top - bitmap.height, bitmap.left + bitmap.width, bitmap.top};
  params.gray_spans = [](int y, int count, const FT_Span* spans, void* user) {
    GlyphBitmap& target = *static_cast<GlyphBitmap*>(user);
    for (const FT_Span* span = spans; span != spans + count; ++span) {
      std::uint8_t* first = &target.coverage[(target.top - 1 - y) * target.width + span->x - target.left];
      for (std::uint8_t* pixel = first; pixel != first + span->len; ++pixel) {
        *pixel = static_cast<std::uint8_t>(std::min(*pixel + span->coverage, 255));
      }
    }
  };
  FT_Outline_Render(library, &shape, &params);
}

}  // namespace

struct Font::Handles {
  ~Handles() {
    hb_buffer_destroy(buffer);
    hb_font_destroy(shaper);
    FT_Stroker_Done(stroker);
    FT_Done_FreeType(library);
  }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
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
  if (FT_Init_FreeType(&handles->library) || FT_Stroker_New(handles->library, &handles->stroker) ||
      FT_New_Memory_Face(handles->library, data, std::ssize(bytes), 0, &handles->face) ||
      !FT_IS_SCALABLE(handles->face)) {
    throw ContentError("not a font that can be read");
  }
  hb_blob_t* blob = hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  handles->shaper = hb_font_create(face);
  hb_face_destroy(face);
  hb_blob_destroy(blob);

  emsPerUnit = 1.0f / handles->face->units_per_EM;
  capHeight = Ink(GlyphOf('H').glyph).Max().y;
}

Font::~Font() = default;

bool Font::CanDraw(char32_t character) const {
  return GlyphOf(character).glyph != 0;
}

ShapedGlyph Font::GlyphOf(char32_t character) const {
  hb_codepoint_t glyph = 0;
  hb_font_get_nominal_glyph(handles->shaper, character, &glyph);
  return {.glyph = glyph, .advance = hb_font_get_glyph_h_advance(handles->shaper, glyph) * emsPerUnit};
}

Rect Font::Ink(std::uint32_t glyph) const {
  hb_glyph_extents_t box{};
  hb_font_get_glyph_extents(handles->shaper, glyph, &box);
  return {box.x_bearing * emsPerUnit, (box.y_bearing + box.height) * emsPerUnit, box.width * emsPerUnit,
          -box.height * emsPerUnit};
}

void Font::Shape(std::u32string_view text, std::vector<ShapedGlyph>& glyphs) const {
  hb_buffer_t* buffer = handles->buffer;
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  for (size_t i = 0; i < text.size(); ++i) hb_buffer_add(buffer, text[i], i);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
  hb_shape(handles->shaper, buffer, NO_LIGATURES, std::size(NO_LIGATURES));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  glyphs.clear();
  for (unsigned i = 0; i < count; ++i) {
    glyphs.push_back({infos[i].codepoint,
                      static_cast<int>(infos[i].cluster),
                      places[i].x_advance * emsPerUnit,
                      {places[i].x_offset * emsPerUnit, places[i].y_offset * emsPerUnit}});
  }
}

void Font::Rasterise(std::uint32_t glyph, float pixelSize, float outline, GlyphBitmap& bitmap) const {
  bitmap.width = bitmap.height = 0;
  FT_Face face = handles->face;
  if (FT_Set_Char_Size(face, 0, Subpixels(pixelSize), 0, 0) ||
      FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || face->glyph->outline.n_points == 0) {
    return;
  }
  FT_Outline& shape = face->glyph->outline;

  const float reach = outline + 1;
  FT_BBox box;
  FT_Outline_Get_CBox(&shape, &box);
  const auto pixels = [](FT_Pos length) { return static_cast<float>(length) / SUBPIXELS; };
  bitmap.left = static_cast<int>(std::floor(pixels(box.xMin) - reach));
  bitmap.top = static_cast<int>(std::ceil(pixels(box.yMax) + reach));
  bitmap.width = static_cast<int>(std::ceil(pixels(box.xMax) + reach)) - bitmap.left;
  bitmap.height = bitmap.top - static_cast<int>(std::floor(pixels(box.yMin) - reach));
  bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
  Paint(handles->library, shape, bitmap);
  if (outline <= 0) return;

  FT_Stroker_Set(handles->stroker, Subpixels(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph border = nullptr;
  if (FT_Get_Glyph(face->glyph, &border)) return;
  if (!FT_Glyph_Stroke(&border, handles->stroker, true)) {
    Paint(handles->library, reinterpret_cast<FT_OutlineGlyph>(border)->outline, bitmap);
  }
  FT_Done_Glyph(border);
}

}  // namespace engine
