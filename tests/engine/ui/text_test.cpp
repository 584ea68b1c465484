#include "engine/ui/text.h"

#include "engine/core/input.h"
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
    EXPECT_EQ(layout.Size() < 40, outcome != WHOLE);
    EXPECT_EQ(Label().CharacterQuad(static_cast<int>(text.size()) - 1).has_value(), outcome != CUT);
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
      const Rect box{-200.1f, -50, 400.2f, 100};
      ASSERT_TRUE(box.Contains(glyph.pen) && box.Contains(glyph.pen + Vec2{glyph.advance, 0}));
    }
  }
}

TEST_F(TextTest, QuadsAreCountedInCharactersAndFollowTheRectangle) {
  Label().align = Vec2{1, 0.5f};
  Label().SetText("¡ñfi 0");
  const Rect zero = Label().CharacterQuad(5).value();
  EXPECT_NEAR(zero.Max().x, 200, 3);
  EXPECT_NEAR(zero.Center().y, 0, 2);
  EXPECT_GT(Label().CharacterQuad(3)->x, Label().CharacterQuad(2)->x);
  EXPECT_FALSE(Label().CharacterQuad(6));

  Label().Rectangle().SetSize({600, 0});
  EXPECT_NEAR(Label().CharacterQuad(5)->x, zero.x + 100, 0.01);
}

TEST_F(TextTest, TheFontsCoverTheSixLanguagesAndAnythingElseIsAQuestionMark) {
  for (const char* address : {"fonts/bold", "fonts/extra-bold", "fonts/black"}) {
    for (char32_t character :
         std::u32string_view(U"áàâãäçéèêëíìîïñóòôõöœúùûüÿßÁÀÂÃÄÇÉÈÊÍÎÑÓÔÕÖŒÚÜẞ¡¿«»„“’…–ºª€\u00a0")) {
      EXPECT_TRUE(LoadAsset<Font>(address)->CanDraw(character)) << address << " " << static_cast<int>(character);
    }
  }
  Label().SetText("走\xff\U0001F600");
  ASSERT_EQ(Label().Layout().Glyphs().size(), 3u);
  for (const auto& glyph : Label().Layout().Glyphs()) EXPECT_EQ(glyph.glyph, Label().font->GlyphOf('?').glyph);
  EXPECT_THROW(Font("no font at all"), ContentError);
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
    input.ReportTouchUp(0);
    Frames(2);
  };
  EXPECT_EQ(type("x"), "");
  tap({0.5f, 0.5f});
  EXPECT_TRUE(input.wantsText);
  EXPECT_EQ(type("a\tñ\xffoéz"), "añoé");
  EXPECT_EQ(type("", Key::Backspace), "año");
  tap({0.1f, 0.1f});
  EXPECT_FALSE(input.wantsText);
  EXPECT_EQ(type("x"), "año");
}

}  // namespace
}  // namespace engine
