/*
 * Sends touches and wheel turns to a small interface and checks which buttons click, what shades
 * and clips let through, and how a strip scrolls. The touch helpers report to the input and then
 * run a frame, so the effect is visible when they return. Clicks append button names to one
 * string, which Tap empties as it reads it. The Dialogs canvas sorts above the menu, but its Shade
 * starts inactive.
 */
#include "engine/ui/pointers.h"

#include "engine/core/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// Points are canvas units from the window's centre.
class PointersTest : public test::EngineTest {
 protected:
  PointersTest() {
    LoadScene(R"([
      {"name": "Dialogs", "components": {"Canvas": {"sortingOrder": 5}}, "children": [
        {"name": "Shade", "active": false, "components": {"RectTransform": {"anchor": "stretch"}, "Image": {},
                                                          "CanvasGroup": {}}}]},
      {"name": "Menu", "components": {"Canvas": {}, "CanvasGroup": {}}, "children": [
        {"name": "Play", "position": [0, 400], "components": {"RectTransform": {"size": 100},
            "Button": {"content": "Icon", "pressOffset": [0, -9]}},
          "children": [{"name": "Icon", "components": {"RectTransform": {"size": 50}, "Image": {}}}]},
        {"name": "Strip", "components": {"RectTransform": {"size": [400, 200]}, "ClipRect": {},
            "ScrollView": {"content": "Content", "vertical": false}},
          "children": [{"name": "Content", "components": {"RectTransform": {"size": [2000, 200]}}, "children": [
            {"name": "Item", "components": {"RectTransform": {"size": [900, 100]}, "Button": {}}}]}]}]}])");
    for (const char* name : {"Play", "Item"}) {
      Named(name).Require<Button>().onClick.Add(&Named(name), [this, name] { clicks += name; });
    }
  }

  // Assumes a 16:9 window 1080 units high: (0, 400) becomes about (0.5, 0.87).
  static Vec2 Viewport(Vec2 point) { return point / 1080 * Vec2{9.0f / 16, 1} + Vec2{0.5f, 0.5f}; }
  void Down(Vec2 point, int finger = 0) {
    Use<Input>().ReportTouchDown(finger, Viewport(point));
    Frames(1);
  }
  void Move(Vec2 point) {
    Use<Input>().ReportTouchMove(0, Viewport(point));
    Frames(1);
  }
  void Up(int finger = 0) {
    Use<Input>().ReportTouchUp(finger);
    Frames(1);
  }
  /// The names of the buttons that were clicked.
  std::string Tap(Vec2 point) {
    Down(point);
    Up();
    return std::exchange(clicks, {});
  }
  float Scrolled() { return Named("Content").Require<RectTransform>().AnchoredPosition().x; }

  static constexpr Vec2 PLAY{0, 400};
  static constexpr Vec2 NOWHERE{-800, 0};
  std::string clicks;
};

TEST_F(PointersTest, AButtonClicksOnlyWhenTheFingerIsLiftedOnIt) {
  const auto sunk = [&] { return Named("Icon").GetTransform().LocalPosition().y; };
  Down(PLAY);
  EXPECT_EQ(sunk(), -9);
  Move(NOWHERE);
  EXPECT_EQ(sunk(), 0);
  Up();

  Down(NOWHERE);
  Move(PLAY);
  Up();

  Down(PLAY);
  Use<Input>().CancelTouches();
  Frames(1);

  Down(PLAY);
  Named("Play").SetActive(false);
  Up();
  Named("Play").SetActive(true);
  // Covers four failed presses together: lifted elsewhere, begun elsewhere, cancelled, and the
  // button switched off while held.
  EXPECT_EQ(clicks, "");
  EXPECT_EQ(sunk(), 0);

  EXPECT_EQ(Tap(PLAY), "Play");
}

TEST_F(PointersTest, TwoFingersCannotSetOffTwoButtons) {
  Down(PLAY, 0);
  Down({0, 0}, 1);
  Up(1);
  Up(0);
  // The second finger lands on Item while the first holds Play; it gives no click, yet the first
  // still completes its own.
  EXPECT_EQ(clicks, "Play");
}

TEST_F(PointersTest, ShadesGroupsAndClipsDecideWhatIsTouched) {
  EXPECT_EQ(Tap({190, 0}), "Item");
  // Item reaches to 450, but the strip cuts it off at 200.
  EXPECT_EQ(Tap({210, 0}), "") << "clipped";

  Named("Shade").SetActive(true);
  EXPECT_EQ(Tap(PLAY), "");
  Named("Shade").Require<Image>().color.a = 0;
  EXPECT_EQ(Tap(PLAY), "Play");
  Named("Shade").Require<Image>().color.a = 1;
  Named("Shade").Require<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(Tap(PLAY), "Play");

  Named("Menu").Require<CanvasGroup>().interactable = false;
  EXPECT_EQ(Tap(PLAY), "");
  // Still the object that is hit: interactable stops the click, not the hit test.
  EXPECT_EQ(Use<Pointers>().HitAt(Viewport(PLAY)), &Named("Icon"));
  Named("Play").GetTransform().SetLocalScale(0);
  EXPECT_EQ(Use<Pointers>().HitAt(Viewport(NOWHERE)), nullptr);
}

TEST_F(PointersTest, AFingerThatBeganOnTheInterfaceNeverReachesTheGame) {
  Down(PLAY, 0);
  Down(NOWHERE, 1);
  // Ownership is settled when the finger goes down, so losing the button and moving away change
  // nothing until the finger is lifted.
  Named("Play").SetActive(false);
  Move(NOWHERE);
  EXPECT_TRUE(Use<Pointers>().IsOverInterface(0));
  EXPECT_FALSE(Use<Pointers>().IsOverInterface(1));
  Up(0);
  Down(NOWHERE, 0);
  EXPECT_FALSE(Use<Pointers>().IsOverInterface(0));
}

TEST_F(PointersTest, ADragScrollsInsteadOfClickingThenCoastsAndSpringsBackFromTheEnd) {
  Time().SetTimeScale(0);
  Down({0, 0});
  for (float x = -20; x >= -220; x -= 20) Move({x, x / 10});
  // Eleven moves of 20 cover 220 units, yet the content has gone 200: the first 20 go into
  // recognising the drag.
  EXPECT_NEAR(Scrolled(), -200, 0.01);
  Up();
  EXPECT_EQ(clicks, "");
  Wait(6);
  // It left the finger at 1000 a second less one frame's braking, and loses speed at a rate of 2.
  EXPECT_NEAR(Scrolled(), -500, 30);
  EXPECT_EQ(Named("Content").GetTransform().LocalPosition().y, 0);

  Use<Input>().ReportWheel({0, -5});
  Wait(3);
  // The end of the content's way: (2000 - 400) / 2 = 800. The wheel's vertical turn drives this
  // horizontal strip.
  EXPECT_NEAR(Scrolled(), -800, 0.1);

  Named("Shade").SetActive(true);
  Use<Input>().ReportWheel({0, 1});
  Wait(1);
  // The shade now lies over the strip, so the wheel does not reach it.
  EXPECT_NEAR(Scrolled(), -800, 0.1);
}

}  // namespace
}  // namespace engine
