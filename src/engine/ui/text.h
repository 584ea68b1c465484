#pragma once

#include <optional>
#include <string>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

/// UTF-8 text in a rectangle, which it shrinks to fit. A side of the rectangle that is 0 sets no limit. The text is
/// plain: nothing in it is read as markup.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  void Describe(Fields& fields) override;
  void Validate(ContentCheck& check) override;
  void Draw(Painter& painter) override;

  const std::string& GetText() const { return text; }
  /// Costs nothing when the text is the same.
  void SetText(std::string_view value);

  /// The text as it is set now. Empty without a font.
  const TextLayout& Layout() const;
  /// The box around the ink of the character at that index (in characters, not bytes), in the object's coordinates.
  /// Nothing for one that is not shown.
  std::optional<Rect> CharacterQuad(int index) const;

  Asset<Font> font;
  float fontSize = 48;
  /// How far it may shrink, as a part of `fontSize`; 1 for not at all.
  float minScale = 0.4f;
  Alignment align;
  float lineSpacing = 1.1f;
  bool wrap = true;

  /// The outline's width, and how much further it reaches below the letters. They shrink with the text.
  float outline = 0;
  float lip = 0;
  Color outlineColor{0, 0, 0, 1};

 private:
  /// What the glyph atlas holds for each glyph of the layout at one size and growth. Looking the glyphs up anew on
  /// every drawing costs more than placing them, so this is kept while the layout, the sizes and the atlas last.
  struct AtlasLookup {
    std::uint64_t layoutRevision = 0;
    std::uint64_t atlasGeneration = 0;
    float rasterSize = 0;
    float grownPixels = -1;
    std::vector<GlyphAtlas::Entry> entries;
  };

  /// Picks the size at which glyphs are drawn for an em of that many pixels. True when the two match.
  bool ChooseRasterSize(float pixelSize);

  std::string text;
  mutable TextLayout layout;
  mutable TextFormat laidOutFormat;
  mutable const Font* laidOutFont = nullptr;
  /// Counts the layouts set, from 1.
  mutable std::uint64_t layoutRevision = 1;
  /// For the letters themselves, and for their outline and lip, which grow alike.
  AtlasLookup letters, border;

  float rasterSize = 0;
  float lastPixelSize = 0;
};

}  // namespace engine
