/*
 * Checks where interface rectangles land in the window, given their anchors, pivots, sizes and
 * layout, and that they stay right after a resize, a copy or a change of parent. A canvas is
 * loaded from JSON, the window size is set on the shared Screen, and a helper compares an object's
 * place with a rectangle in canvas units. In the windows used here the canvas is 1080 units high
 * and its width follows the window's shape: 1920 at 1280 x 720, 1080 at 500 x 500.
 */
#include "engine/core/input.h"
#include "engine/scene/object_template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class AnchoringTest : public test::EngineTest {
 protected:
  void LoadCanvas(const std::string& children) {
    LoadScene(R"([{"name": "Canvas", "components": {"Canvas": {}}, "children": [)" + children + "]}]");
  }
  RectTransform& Rectangle(std::string_view name) { return Named(name).Require<RectTransform>(); }

  /// In canvas units from the window's lower left corner.
  static void ExpectShownAt(const SceneObject& object, Rect expected) {
    // Comes as fractions of the window, hence the multiplication by the canvas size below.
    const Rect viewport = Canvas::ViewportRect(object);
    const Vec2 size = Canvas::ScreenSize();
    EXPECT_LT((viewport.Min() * size - expected.Min()).Length(), 0.01f) << object.name;
    EXPECT_LT((viewport.Max() * size - expected.Max()).Length(), 0.01f) << object.name;
  }
};

TEST_F(AnchoringTest, RectanglesFollowTheWindowActiveOrNot) {
  // The size is added to the span of the anchors. For "stretch" with -40 the width is 1920 - 40 =
  // 1880, and the left edge is the shifted centre, 960 + 10, less 940, which is 30.
  const struct {
    std::string fields;
    Rect wide, square;
  } CASES[] = {
      {R"("size": [200, 100])", {870, 470, 200, 100}, {450, 470, 200, 100}},
      {R"("anchor": "top-right", "pivot": "top-right", "size": 100)", {1830, 960, 100, 100}, {990, 960, 100, 100}},
      {R"("anchor": [0.25, 0], "pivot": "left", "size": 100)", {490, -70, 100, 100}, {280, -70, 100, 100}},
      {R"("anchor": "stretch", "size": -40)", {30, 0, 1880, 1040}, {30, 0, 1040, 1040}},
      {R"("anchor": "stretch-top", "pivot": "top", "size": [0, 60])", {10, 1000, 1920, 60}, {10, 1000, 1080, 60}},
      {R"("anchor": [0.5, 0, 1, 0.5])", {970, -20, 960, 540}, {550, -20, 540, 540}},
  };
  for (const auto& [fields, wide, square] : CASES) {
    SCOPED_TRACE(fields);
    Use<Screen>() = {1280, 720};
    LoadCanvas(R"({"name": "Frame", "active": false, "components": {"RectTransform": {"anchor": "stretch"}},
        "children": [{"name": "Box", "position": [10, -20], "components": {"RectTransform": {)" +
               fields + "}}}]}");
    ExpectShownAt(Named("Box"), wide);

    Use<Screen>() = {500, 500};
    Frames(1);
    ExpectShownAt(Named("Box"), square);
    EXPECT_EQ(Rectangle("Box").AnchoredPosition(), (Vec2{10, -20}));
    // Destruction takes effect as a frame ends, and the next round loads objects of the same
    // names.
    Named("Canvas").Destroy();
    Frames(1);
  }
}

TEST_F(AnchoringTest, CopiesAndMovedObjectsHangOnTheirNewParent) {
  AddAsset("test/badge", "object",
           R"({"position": [-5, -5], "components": {"RectTransform": {"anchor": "top-right", "size": 10}}})");
  LoadCanvas(R"({"name": "Panel", "components": {"RectTransform": {"size": [400, 200]}}})");

  SceneObject& badge = Instantiate(*LoadAsset<ObjectTemplate>("test/badge"), &Named("Panel"));
  // The panel spans 760 to 1160 and 440 to 640. Five units in from its top right corner, the
  // badge's centre is at 1155, 635.
  ExpectShownAt(badge, {1150, 630, 10, 10});
  ExpectShownAt(Instantiate(badge, &Named("Canvas")), {1910, 1070, 10, 10});

  badge.SetParent(&Named("Canvas"), Keep::WorldPose);
  ExpectShownAt(badge, {1150, 630, 10, 10});
  badge.Require<RectTransform>().SetAnchoredPosition({-5, -5});
  badge.SetParent(&Named("Panel"), Keep::LocalPose);
  ExpectShownAt(badge, {1150, 630, 10, 10});

  badge.GetTransform().SetLocalPosition(Vec2{});
  // The local position counts from the panel's centre, the anchored one from its top right corner,
  // 200 and 100 away.
  EXPECT_EQ(badge.Require<RectTransform>().AnchoredPosition(), (Vec2{-200, -100}));
}

TEST_F(AnchoringTest, ASlideSurvivesAResizeAndIsKilledThroughTheRectangle) {
  LoadCanvas(R"({"name": "Box", "components": {"RectTransform": {"anchor": "right"}}})");
  RectTransform& box = Rectangle("Box");
  TweenAnchoredPosition(box, {-300, 40}, 1);
  Wait(0.5);
  Use<Screen>() = {720, 720};
  Wait(0.6);
  // The tween moves the offset from the right edge, so in the new width of 1080 it ends at 1080 -
  // 300 = 780.
  ExpectShownAt(Named("Box"), {780, 580, 0, 0});

  TweenAnchoredY(box, 500, 1);
  KillTweens(box);
  Wait(1);
  EXPECT_EQ(box.AnchoredPosition(), (Vec2{-300, 40}));
}

TEST_F(AnchoringTest, AColumnClosesUpAroundHiddenChildren) {
  LoadCanvas(R"({"name": "List", "components": {"RectTransform": {"size": [300, 0]},
      "LayoutGroup": {"spacing": 10, "padding": 20, "align": "left", "fitSize": true}}, "children": [
    {"name": "Back", "components": {"RectTransform": {"anchor": "stretch"}}},
    {"name": "A", "components": {"RectTransform": {"size": [100, 50]}}},
    {"name": "B", "active": false, "components": {"RectTransform": {"size": 500}}},
    {"name": "C", "components": {"RectTransform": {"size": [60, 100], "pivot": "top-right"}}}]})");
  // The height is fitted to 20 + 50 + 10 + 100 + 20 = 200. The hidden B takes no room, and the
  // stretched Back fills the list instead of being stacked.
  ExpectShownAt(Named("Back"), {810, 440, 300, 200});
  ExpectShownAt(Named("A"), {830, 570, 100, 50});
  ExpectShownAt(Named("C"), {830, 460, 60, 100});
}

}  // namespace
}  // namespace engine
