#include "engine/ui/text.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/ui/glyph_atlas.h"

namespace engine {
namespace {

constexpr float MIN_RASTER_SIZE = 8;
/// While a text grows or shrinks, its glyphs are magnified and reduced this far before they are drawn anew.
constexpr float MAX_MAGNIFICATION = 1.25f;
constexpr float MAX_REDUCTION = 2.2f;
/// A smaller change of the em from one drawing to the next, in pixels, counts as none.
constexpr float STILL = 0.001f;

/// To quarters of a pixel, so that texts of nearly one size share their glyphs.
float Quantised(float pixels) {
  return std::round(pixels * 4) / 4;
}

}  // namespace

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Add("text", text);
  fields.Require("font", font);
  fields.Add("fontSize", fontSize);
  fields.Add("minScale", minScale);
  fields.Add("align", align);
  fields.Add("lineSpacing", lineSpacing);
  fields.Add("wrap", wrap);
  fields.Add("outline", outline);
  fields.Add("lip", lip);
  fields.Add("outlineColor", outlineColor);
}

void Text::Validate(ContentCheck& check) {
  if (fontSize <= 0) check.Fail("fontSize", "must be above 0");
  if (lineSpacing <= 0) check.Fail("lineSpacing", "must be above 0");
  if (minScale <= 0 || minScale > 1) check.Fail("minScale", "must be above 0, and at most 1");
}

void Text::SetText(std::string_view value) {
  if (text == value) return;
  text = value;
  laidOutFont = nullptr;
}

const TextLayout& Text::Layout() const {
  const TextFormat format{Rectangle().GetRect(), align, fontSize, fontSize * minScale, lineSpacing, wrap};
  if (!font) {
    layout = {};
    ++layoutRevision;
  } else if (font.get() != laidOutFont || format != laidOutFormat) {
    layout.Set(*font, text, format);
    ++layoutRevision;
  }
  laidOutFont = font.get();
  laidOutFormat = format;
  return layout;
}

std::optional<Rect> Text::CharacterQuad(int index) const {
  const auto& glyphs = Layout().Glyphs();
  const auto found = std::ranges::find(glyphs, index, &TextLayout::Glyph::character);
  if (found == glyphs.end()) return {};
  return Affine::From(found->pen, 0, {layout.Size(), layout.Size()}).Bounds(found->font->Ink(found->glyph));
}

bool Text::ChooseRasterSize(float pixelSize) {
  const bool still = rasterSize == 0 || std::abs(pixelSize - lastPixelSize) < STILL;
  lastPixelSize = pixelSize;
  if (still) {
    rasterSize = Quantised(pixelSize);
  } else if (pixelSize > rasterSize * MAX_MAGNIFICATION || pixelSize < rasterSize / MAX_REDUCTION) {
    // Powers of two, so that every animation passes through the same few sizes.
    rasterSize = std::exp2(std::ceil(std::log2(pixelSize)));
  }
  rasterSize = Clamp(rasterSize, MIN_RASTER_SIZE, GlyphAtlas::MAX_PIXEL_SIZE);
  return still && rasterSize == Quantised(pixelSize);
}

void Text::Draw(Painter& painter) {
  const float em = Layout().Size();
  const Vec2 margin{em, em};
  if (layout.Glyphs().empty()) return;
  if (!painter.Sees(Rect::Between(layout.Bounds().Min() - margin, layout.Bounds().Max() + margin))) return;

  const float pixelsPerUnit = painter.PixelsPerLocalUnit();
  const bool exact = ChooseRasterSize(em * pixelsPerUnit);
  const float unitsPerTexel = exact ? 1 / pixelsPerUnit : em / rasterSize;
  // Letters keep their places against each other, so that a sliding text does not shimmer.
  const Vec2 origin = exact ? painter.SnapToPixel({}) : Vec2{};
  const auto onGrid = [&](Vec2 point) {
    return exact ? Vec2{std::round(point.x * pixelsPerUnit), std::round(point.y * pixelsPerUnit)} / pixelsPerUnit
                 : point;
  };

  GlyphAtlas& atlas = Use<GlyphAtlas>();
  const auto drawGlyphs = [&](AtlasLookup& lookup, float grownBy, float drop, Color paint) {
    const Vec2 start = origin - onGrid({0, drop * em / fontSize});
    const float grownPixels = Quantised(grownBy * rasterSize / fontSize);
    const std::uint64_t generation = atlas.Generation();
    const bool known = lookup.layoutRevision == layoutRevision && lookup.atlasGeneration == generation &&
                       lookup.rasterSize == rasterSize && lookup.grownPixels == grownPixels;
    if (!known) lookup.entries.clear();
    const std::vector<TextLayout::Glyph>& glyphs = layout.Glyphs();
    for (size_t i = 0; i < glyphs.size(); ++i) {
      // Each is drawn as soon as it is found: the atlas may start afresh for the next one.
      const GlyphAtlas::Entry& entry = known ? lookup.entries[i]
                                             : lookup.entries.emplace_back(atlas.Find(
                                                   *glyphs[i].font, glyphs[i].glyph, rasterSize, grownPixels, painter));
      const Vec2 pen = start + onGrid(glyphs[i].pen);
      const Rect quad = Rect::Between(pen + entry.rect.Min() * unitsPerTexel, pen + entry.rect.Max() * unitsPerTexel);
      painter.Quad(atlas.GetTexture(), quad, entry.uv, paint);
    }
    if (known) return;
    // Should the atlas have started afresh on the way, the generation from before tells the next drawing.
    lookup.layoutRevision = layoutRevision;
    lookup.atlasGeneration = generation;
    lookup.rasterSize = rasterSize;
    lookup.grownPixels = grownPixels;
  };

  // The outline lies under the letters; it fades sooner than they do, or it would darken them as it shows through.
  const Color borderPaint = outlineColor.WithAlpha(outlineColor.a * Paint().a * Paint().a * painter.alpha);
  if (lip > 0) drawGlyphs(border, outline, lip, borderPaint);
  if (outline > 0) drawGlyphs(border, outline, 0, borderPaint);
  drawGlyphs(letters, 0, 0, Paint());
}

}  // namespace engine
