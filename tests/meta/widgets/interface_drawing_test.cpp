#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/render/graphics.h"
#include "engine/scene/object_template.h"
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
    Use<Assets>().InMemory("test").Add({.name = "canvas", .kind = "object", .data = Json::Parse(canvas)});
    return Instantiate(*LoadAsset<ObjectTemplate>("test/canvas"));
  }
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

}  // namespace
}  // namespace engine
