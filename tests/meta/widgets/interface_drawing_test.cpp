#include <functional>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/render/graphics.h"
#include "engine/scene/object_template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/game_test.h"

namespace engine {
namespace {

/// Pictures of a canvas laid over the game, at 1280x720: two pixels to three units.
class InterfaceDrawingTest : public TarvelonRunner::test::GameTest {
 protected:
  SceneObject& ShowOnBlack(const std::string& children) {
    driver.Frame();
    const std::string canvas = R"({"components": {"Canvas": {"sortingOrder": 1000},
        "Image": {"sprite": "ui/kit#white", "color": "#000"}}, "children": [)" +
                               children + "]}";
    // Each under a name of its own, since an address once loaded keeps its content.
    const std::string name = "canvas" + std::to_string(canvasesShown++);
    Use<Assets>().InMemory("test").Add({.name = name, .kind = "object", .data = Json::Parse(canvas)});
    return Instantiate(*LoadAsset<ObjectTemplate>("test/" + name));
  }

 private:
  int canvasesShown = 0;
};

TEST_F(InterfaceDrawingTest, GroupsAndClipsReachTheirChildrenAndNothingElse) {
  ShowOnBlack(R"(
    {"components": {"RectTransform": {"size": 300}, "ClipRect": {}, "CanvasGroup": {"alpha": 0.5}}, "children": [
      {"components": {"RectTransform": {"size": 900}, "CanvasGroup": {"alpha": 0.5},
                      "Image": {"sprite": "ui/kit#white"}}}]},
    {"position": [600, 0], "components": {"RectTransform": {"size": 90}, "Image": {"sprite": "ui/kit#white"}}})");
  const Picture picture = Use<Graphics>().Screenshot();
  EXPECT_NEAR(*picture.At(738, 360), 64, 1);
  EXPECT_EQ(*picture.At(742, 360), 0);
  EXPECT_EQ(*picture.At(1040, 360), 255);
}

TEST_F(InterfaceDrawingTest, TextLooksTheSameAfterTheGlyphAtlasHasOverflowed) {
  const std::string label = R"({"extends": "ui/label", "components": {"Text": {"text": "Run, 087m!"}}})";
  SceneObject& canvas = ShowOnBlack(label + "," + label);
  SceneObject& flood = canvas.Child(1);
  flood.SetActive(false);
  const Picture before = Use<Graphics>().Screenshot();
  EXPECT_NE(std::ranges::count(before.pixels, 0xf6), 0) << "the letters' cream";

  // Unseen, but far more glyphs than there is room for, asked for while the label's are waiting to be drawn.
  Text& text = flood.Require<Text>();
  text.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜÅÆŒÑÇabcdefghijklmnopqrstuvwxyz0123456789");
  text.fontSize = 470;
  text.color.a = 0.001f;
  text.Rectangle().SetSize({});
  flood.SetActive(true);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(Use<Graphics>().Screenshot().pixels == before.pixels);
}

TEST_F(InterfaceDrawingTest, ALabelThatChangesLooksAsAFreshOneWould) {
  const auto label = [](const std::string& text, float fontSize) {
    return R"({"extends": "ui/label", "components": {"Text": {"text": ")" + text + R"(", "fontSize": )" +
           std::to_string(fontSize) + "}}}";
  };
  const struct {
    std::string text;
    float fontSize;
    float scale;
  } CHANGES[] = {
      // Other glyphs in the same places, another size, another scale, then fewer glyphs at the same sizes.
      {"Run, 188m!", 56, 1},
      {"Run, 188m!", 40, 1},
      {"Run, 188m!", 40, 1.5f},
      {"Lauf, 9m!", 40, 1.5f},
  };
  SceneObject& changing = ShowOnBlack(label("Run, 087m!", 56));
  Text& text = changing.Child(0).Require<Text>();
  for (const auto& [said, fontSize, scale] : CHANGES) {
    SCOPED_TRACE(said + " " + std::to_string(fontSize) + " " + std::to_string(scale));
    const Picture before = Use<Graphics>().Screenshot();
    text.SetText(said);
    text.fontSize = fontSize;
    text.GetTransform().SetLocalScale(scale);
    // Drawn twice, since a text that has just changed size is drawn from glyphs of the old size.
    Use<Graphics>().Screenshot();
    const Picture changed = Use<Graphics>().Screenshot();
    EXPECT_FALSE(changed.pixels == before.pixels);

    changing.SetActive(false);
    SceneObject& fresh = ShowOnBlack(label(said, fontSize));
    fresh.Child(0).GetTransform().SetLocalScale(scale);
    EXPECT_TRUE(Use<Graphics>().Screenshot().pixels == changed.pixels);
    fresh.Destroy();
    changing.SetActive(true);
  }
}

TEST_F(InterfaceDrawingTest, ACanvasDrawsItsTreeAsItStandsAfterEachChange) {
  // White squares at the left and in the middle, and a red one over a blue one at the right.
  SceneObject& canvas = ShowOnBlack(R"(
    {"position": [-450, 0], "components": {"RectTransform": {"size": 90}, "Image": {"sprite": "ui/kit#white"}}},
    {"components": {"RectTransform": {"size": 90}, "Image": {"sprite": "ui/kit#white"}}},
    {"position": [450, 0], "components": {"RectTransform": {"size": 90},
                                          "Image": {"sprite": "ui/kit#white", "color": "#00f"}}},
    {"position": [450, 0], "components": {"RectTransform": {"size": 90},
                                          "Image": {"sprite": "ui/kit#white", "color": "#f00"}}})");
  SceneObject& left = canvas.Child(0);
  SceneObject& middle = canvas.Child(1);
  SceneObject& blue = canvas.Child(2);
  SceneObject& red = canvas.Child(3);
  SceneObject& aside = SceneObject::Create("aside");
  aside.SetActive(false);
  Ref<SceneObject> copy;

  const struct {
    const char* change;
    std::function<void()> make;
    /// What shows at the left, in the middle and at the right: white, black, red or blue.
    const char* shown;
  } CHANGES[] = {
      {"as shown", [] {}, "wwr"},
      {"an object turned off", [&] { left.SetActive(false); }, "kwr"},
      {"and on again", [&] { left.SetActive(true); }, "wwr"},
      {"an image disabled", [&] { middle.Require<Image>().SetEnabled(false); }, "wkr"},
      {"and enabled again", [&] { middle.Require<Image>().SetEnabled(true); }, "wwr"},
      {"siblings reordered", [&] { red.SetSiblingIndex(blue.SiblingIndex()); }, "wwb"},
      {"an object taken out of the canvas", [&] { blue.SetParent(&aside); }, "wwr"},
      {"a group added that hides its object", [&] { left.AddComponent<CanvasGroup>().alpha = 0; }, "kwr"},
      {"an object moved under that group", [&] { middle.SetParent(&left); }, "kkr"},
      {"a copy laid over the rest",
       [&] {
         copy = &Instantiate(red, &canvas);
         copy->Require<Image>().color = {0, 0, 1};
       },
       "kkb"},
      {"the copy destroyed", [&] { copy->Destroy(); }, "kkr"},
  };
  const auto shade = [](const Picture& picture, int x) {
    const std::uint8_t* pixel = picture.At(x, 360);
    const int rgb = (pixel[0] > 127 ? 4 : 0) | (pixel[1] > 127 ? 2 : 0) | (pixel[2] > 127 ? 1 : 0);
    return rgb == 7 ? 'w' : rgb == 0 ? 'k' : rgb == 4 ? 'r' : rgb == 1 ? 'b' : '?';
  };
  for (const auto& [change, make, shown] : CHANGES) {
    SCOPED_TRACE(change);
    make();
    // Destruction waits for the end of the frame.
    driver.Frame();
    const Picture picture = Use<Graphics>().Screenshot();
    EXPECT_EQ((std::string{shade(picture, 340), shade(picture, 640), shade(picture, 940)}), shown);
  }
}

}  // namespace
}  // namespace engine
