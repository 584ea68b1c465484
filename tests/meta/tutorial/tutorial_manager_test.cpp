/*
 * Puts the tutorial's hand through its gestures and checks where it stands, what its label says
 * and when it goes. A new gesture fades the old one out before it appears, so the tests wait for
 * the fades and also cut into them. Positions are fractions of the window, which lets the same
 * point be expected after a resize.
 */
#include "meta/tutorial/tutorial_manager.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

class TutorialHand : public GameTest {
 protected:
  void SetUp() override {
    Boot();
    hand = Tarvelon::Tutorial();
    // The menu's prompts may call for the hand as they come in.
    Play("wait-until tappable:menu_main_playButton == true\nwait 1");
    // Ends whatever the menu started and waits out the fade, so that the tests begin without a
    // hand.
    hand->Stop();
    driver.Wait(0.5);
  }

  void ExpectShownAt(engine::Vec2 point) {
    const engine::SceneObject* shown = driver.Find("TutorialHand");
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Require<engine::CanvasGroup>().alpha, 1);
    EXPECT_NEAR((engine::Canvas::ViewportRect(*shown).Center() - point).Length(), 0, 0.001);
  }
  std::string Label() { return driver.Find("TutorialLabel")->Require<engine::Text>().GetText(); }

  engine::Ref<TutorialManager> hand;
};

TEST_F(TutorialHand, FadesOverToANewGestureEvenWhileTheWorldStandsStill) {
  engine::Time().SetTimeScale(0);
  hand->StartTap(0.8f, 0.5f);
  driver.Wait(0.5);
  // Asking again for the gesture already shown must not restart the fade: after just 0.1 s the
  // hand has to be at full alpha.
  hand->StartTap(0.8f, 0.5f);
  driver.Wait(0.1);
  ExpectShownAt({0.8f, 0.5f});
  EXPECT_THAT(Label(), testing::StartsWith("TAP"));

  hand->StartLongJump(0.6f, 0.3f);
  // The state changes with the call, while the hand itself still has to fade over.
  EXPECT_EQ(hand->state(), TutorialManager::State::LONG_JUMP);
  driver.Wait(0.7);
  ExpectShownAt({0.6f, 0.3f});
  EXPECT_THAT(Label(), testing::StartsWith("HOLD"));

  hand->Stop();
  EXPECT_TRUE(hand->IsActive());
  driver.Wait(0.4);
  EXPECT_FALSE(hand->IsActive());
  EXPECT_FALSE(driver.Find("TutorialOverlay"));
}

TEST_F(TutorialHand, TheLastCallWinsOverAFadeThatIsUnderWay) {
  hand->StartTap(0.2f, 0.2f);
  // Both cut into a hand that is fully up at (0.2, 0.2), and the round ends with it back there,
  // ready for the next.
  const std::function<void()> interruptions[] = {[&] { hand->Stop(); }, [&] { hand->StartTap(0.9f, 0.9f); }};
  for (const auto& interrupt : interruptions) {
    driver.Wait(0.5);
    interrupt();
    driver.Wait(0.1);
    hand->StartTap(0.2f, 0.2f);
    driver.Wait(1);
    ExpectShownAt({0.2f, 0.2f});
  }
}

TEST_F(TutorialHand, KeepsToItsPointOrItsButtonWhenTheWindowChanges) {
  Play("wait-until tappable:menu_main_playButton == true\nwait 1");
  hand->StartTap(0.8f, 0.5f);
  driver.Wait(0.5);
  // One window is taller than wide and the other very wide, so a position kept in pixels or canvas
  // units would drift.
  for (const char* size : {"800x900", "1600x600"}) {
    Play(std::string("resize ") + size + "\nwait 0.1");
    ExpectShownAt({0.8f, 0.5f});
  }

  // The settings button keeps to a corner, so its point of the window moves.
  const engine::SceneObject& button = *driver.Find("menu_settingsButton");
  hand->StartTap(button);
  driver.Wait(0.7);
  for (const char* size : {"800x900", "1600x600"}) {
    Play(std::string("resize ") + size + "\nwait 0.1");
    // The button's place is measured again after the resize, so the hand has to have followed it.
    ExpectShownAt(engine::Canvas::ViewportRect(button).Center());
  }
  hand->Stop();
  Play("resize 1280x720\nwait 0.5");
  EXPECT_FALSE(hand->IsActive());
}

}  // namespace
}  // namespace TarvelonRunner::test
