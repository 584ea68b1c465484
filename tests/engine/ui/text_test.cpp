/*
 * Lays out text with the packaged fonts and checks its size, line breaks, character positions,
 * choice of fonts and editing. The tests share one label of 400 by 100 units: they set its text,
 * then ask for the layout, whose glyphs carry a font, a pen position and the index of the
 * character they draw. Letters that the label's own font lacks come from fallback fonts, and what
 * none of them has is drawn as a question mark. The same object carries an input field limited to
 * four characters.
 */
#include "engine/ui/text.h"

#include "engine/core/input.h"
#include "engine/ui/font_fallbacks.h"
#include "engine/ui/input_field.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// With the game's real fonts.
class TextTest : public test::EngineTest {
 protected:
  TextTest() : EngineTest({.packageDirectory = PACKAGE_DIRECTORY, .project = Json::Object()}) {
    LoadScene(R"([{"components": {"Canvas": {}}, "children": [{"name": "Label", "components": {
        "RectTransform": {"size": [400, 100]}, "Text": {"font": "fonts/bold", "fontSize": 40, "lineSpacing": 1},
        "InputField": {"label": ".", "maxLength": 4}}}]}])");
  }

  Text& Label() { return Named("Label").Require<Text>(); }
};

TEST_F(TextTest, TextWrapsThenShrinksThenIsCutAndNeverLeavesItsBox) {
  enum Outcome { WHOLE, SHRUNK, CUT };
  const struct {
    std::string text;
    bool wrap;
    int lines;
    Outcome outcome;
  } CASES[] = {
      {"Run!", true, 1, WHOLE},
      {"one\ntwo", false, 2, WHOLE},
      {"This needs a second line to fit", true, 2, WHOLE},
      {"This needs a second line to fit", false, 1, SHRUNK},
      {"Verbindungsfehlermeldungen", true, 1, SHRUNK},
      {"1\n2\n3\n4", true, 4, SHRUNK},
      {std::string(500, 'W'), true, 6, CUT},
      {std::string(500, 'W'), false, 1, CUT},
  };
  for (const auto& [text, wrap, lines, outcome] : CASES) {
    SCOPED_TRACE(text.substr(0, 40));
    Label().wrap = wrap;
    Label().SetText(text);
    const TextLayout& layout = Label().Layout();
    EXPECT_EQ(layout.LineCount(), lines);
    // CUT counts as smaller than 40 too: the text is shrunk first and loses characters only when
    // that is not enough.
    EXPECT_EQ(layout.Size() < 40, outcome != WHOLE);
    // Bytes equal characters here because the cases are plain ASCII. The last character has no
    // quad once it is cut off.
    EXPECT_EQ(Label().CharacterQuad(static_cast<int>(text.size()) - 1).has_value(), outcome != CUT);
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
      // The label's box around its centre, with a tenth of a unit of slack at each side.
      const Rect box{-200.1f, -50, 400.2f, 100};
      ASSERT_TRUE(box.Contains(glyph.pen) && box.Contains(glyph.pen + Vec2{glyph.advance, 0}));
    }
  }
}

TEST_F(TextTest, QuadsAreCountedInCharactersAndFollowTheRectangle) {
  Label().align = Vec2{1, 0.5f};
  Label().SetText("¡ñfi 0");
  // Character 5 is the 0, although it is byte 7: the first two characters take two bytes each.
  const Rect zero = Label().CharacterQuad(5).value();
  EXPECT_NEAR(zero.Max().x, 200, 3);
  EXPECT_NEAR(zero.Center().y, 0, 2);
  EXPECT_GT(Label().CharacterQuad(3)->x, Label().CharacterQuad(2)->x);
  EXPECT_FALSE(Label().CharacterQuad(6));

  Label().Rectangle().SetSize({600, 0});
  // The box grows by 200 about its centre, so the right edge that the text is aligned to moves by
  // 100.
  EXPECT_NEAR(Label().CharacterQuad(5)->x, zero.x + 100, 0.01);
}

TEST_F(TextTest, TheFontsCoverTheSixLanguagesAndAnythingElseIsAQuestionMark) {
  for (const char* address : {"fonts/bold", "fonts/extra-bold", "fonts/black"}) {
    for (char32_t character :
         std::u32string_view(U"áàâãäçéèêëíìîïñóòôõöœúùûüÿßÁÀÂÃÄÇÉÈÊÍÎÑÓÔÕÖŒÚÜẞ¡¿«»„“’…–ºª€\u00a0")) {
      EXPECT_TRUE(LoadAsset<Font>(address)->CanDraw(character)) << address << " " << static_cast<int>(character);
    }
  }
  // Unassigned, and beyond every fallback.
  Label().SetText("\u0378\u0eff");
  ASSERT_EQ(Label().Layout().Glyphs().size(), 2u);
  for (const auto& glyph : Label().Layout().Glyphs()) {
    EXPECT_EQ(glyph.font, Label().font.get());
    EXPECT_EQ(glyph.glyph, Label().font->GlyphOf('?').glyph);
  }
  EXPECT_THROW(Font("no font at all"), ContentError);
}

TEST_F(TextTest, NamesInAnyScriptAreDrawnAndReadInTheirOwnDirection) {
  const struct {
    const char* name;
    /// Indices of characters, each pair seen from left to right.
    std::vector<std::pair<int, int>> leftToRight;
  } CASES[] = {
      {"Анна Петрова", {{0, 3}, {3, 5}}},
      {"Ζωή Παπαδάκη", {{0, 2}}},
      {"سارا", {{3, 0}}},
      {"דוד כהן", {{2, 0}, {6, 4}, {4, 2}}},
      {"नमस्ते", {{0, 1}}},
      {"王小明", {{0, 2}}},
      {"さくら カタ", {{0, 2}, {2, 4}}},
      {"김민준 똠쀍", {{0, 2}, {4, 5}}},
      {"🐱🚀✨", {{0, 1}, {1, 2}}},
      // Left to right as its first letter is, with the Arabic name read from the right.
      {"Ana ❤ سارا 王", {{0, 4}, {4, 9}, {9, 6}, {6, 11}}},
      // Right to left as its first letter is.
      {"שלום Ana", {{5, 7}, {7, 3}, {3, 0}}},
  };
  for (const auto& [name, leftToRight] : CASES) {
    SCOPED_TRACE(name);
    Label().SetText(name);
    const auto& glyphs = Label().Layout().Glyphs();
    // One character can have several glyphs, such as a letter and its mark, so the smallest pen x
    // stands for it.
    std::map<int, float> leftmost;
    for (const TextLayout::Glyph& glyph : glyphs) {
      EXPECT_FALSE(glyph.font == Label().font.get() && glyph.glyph == Label().font->GlyphOf('?').glyph);
      const Rect ink = glyph.font->Ink(glyph.glyph);
      // Every glyph but a space has ink: none is left blank.
      if (glyph.glyph != glyph.font->GlyphOf(' ').glyph) {
        EXPECT_GT(ink.width * ink.height, 0);
      }
      if (!leftmost.contains(glyph.character) || glyph.pen.x < leftmost[glyph.character]) {
        leftmost[glyph.character] = glyph.pen.x;
      }
    }
    for (const auto& [left, right] : leftToRight) {
      // A character merged into a neighbour's glyph may have no entry, so the pairs must name ones
      // that do. Without this check the lookup below would insert a 0 for a missing one.
      ASSERT_TRUE(leftmost.contains(left) && leftmost.contains(right)) << left << " " << right;
      EXPECT_LT(leftmost[left], leftmost[right]) << left << " then " << right;
    }
    // Nothing overlaps: each glyph with an advance starts where one before it ended, or the line does.
    for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_GE(glyphs[i].pen.x - glyphs[i - 1].pen.x, -0.01f);
  }
}

TEST_F(TextTest, LettersJoinAndCombineAsTheirScriptsWant) {
  // The glyph a font assigns to a lone character, before shaping picks another form.
  const auto nominal = [&](char32_t character) {
    const Font* font = Use<FontFallbacks>().For(character, 0, 0, *Label().font);
    return font->GlyphOf(character).glyph;
  };
  // An Arabic letter takes its joined form inside a word.
  Label().SetText("سارا");
  EXPECT_NE(Label().Layout().Glyphs().front().glyph, nominal(U'س'));
  // Devanagari's conjunct: "स्त" is drawn with fewer glyphs than characters.
  Label().SetText("नमस्ते");
  // The word has six characters, counting the sign that joins two consonants and the vowel mark.
  EXPECT_LT(Label().Layout().Glyphs().size(), 6u);
  // A mark stays with its letter in the font that draws it.
  Label().SetText("Ё\u0301");
  EXPECT_EQ(Label().Layout().Glyphs().back().font, Label().Layout().Glyphs().front().font);
}

TEST_F(TextTest, AFallbackFontIsReadOnlyWhenALetterNeedsIt) {
  FontFallbacks& fallbacks = Use<FontFallbacks>();
  Label().SetText("Ça va, Zoë? 100 € ¡Olé!");
  // The result is dropped; asking for the layout makes sure that the fonts have been chosen before
  // the count is read.
  Label().Layout();
  EXPECT_EQ(fallbacks.OpenCount(), 0);

  Label().SetText("王小明");
  Label().Layout();
  EXPECT_EQ(fallbacks.OpenCount(), 1);
  Label().SetText("さくら 王");
  Label().Layout();
  // Kana and ideographs share a font here, and the count includes fonts opened for earlier texts.
  EXPECT_EQ(fallbacks.OpenCount(), 1);
  Label().SetText("Ζωή");
  Label().Layout();
  EXPECT_EQ(fallbacks.OpenCount(), 2);
}

TEST_F(TextTest, AnInputFieldEditsWholeCharactersWhileItHasTheFocus) {
  Input& input = Use<Input>();
  const auto type = [&](std::string_view text, Key key = Key::None) {
    input.ReportText(text);
    input.ReportKey(key);
    Frames(1);
    return Named("Label").Require<InputField>().GetText();
  };
  const auto tap = [&](Vec2 point) {
    input.ReportTouchDown(0, point);
    // Down and up both arrive before a frame runs, so a tap shorter than a frame has to work too.
    input.ReportTouchUp(0);
    Frames(2);
  };
  EXPECT_EQ(type("x"), "");
  tap({0.5f, 0.5f});
  EXPECT_TRUE(input.wantsText);
  // The tab and the invalid byte \xff are dropped, and z is refused: ñ and é count as one
  // character each towards the limit of 4.
  EXPECT_EQ(type("a\tñ\xffoéz"), "añoé");
  // Removes the é whole, both of its bytes.
  EXPECT_EQ(type("", Key::Backspace), "año");
  tap({0.1f, 0.1f});
  EXPECT_FALSE(input.wantsText);
  EXPECT_EQ(type("x"), "año");

  // A selected text is replaced by what is typed, or cleared by Backspace; a click in the field keeps it.
  InputField& field = Named("Label").Require<InputField>();
  tap({0.5f, 0.5f});
  field.SelectAll();
  EXPECT_EQ(type("Ad"), "Ad");
  // Typing over the selection also ended it, so this letter is appended.
  EXPECT_EQ(type("a"), "Ada");
  field.SelectAll();
  EXPECT_EQ(type("", Key::Backspace), "");
  field.SetText("Ada");
  field.SelectAll();
  tap({0.5f, 0.5f});
  // The click ended the selection but kept the text, so m is appended and just fits the limit.
  EXPECT_EQ(type("m"), "Adam");
}

}  // namespace
}  // namespace engine
