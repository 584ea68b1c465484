/*
 * Drives the dialog manager by taps, the Enter key and direct calls, and checks what is shown,
 * which callbacks ran and whether touches are still held back. Dialogs and the loading gears share
 * one shadow, so several steps overlap the end of one with the start of the other. The short waits
 * let the fades pass.
 */
#include "meta/dialogs/dialogs_manager.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointers.h"
#include "support/game_test.h"

namespace TarvelonRunner {
namespace {

class DialogsTest : public test::GameTest {
 protected:
  // Boots before the test body, since the tests call the manager directly, some of them before any
  // script is played.
  DialogsTest() { Boot(); }

  static DialogsManager& Dialogs() { return *Tarvelon::Dialogs(); }
  bool ShadowStopsTouches() {
    // A point near the left edge at half height, beside the dialog's box, so that the shadow is
    // hit there and not a button.
    const engine::SceneObject* hit = engine::Use<engine::Pointers>().HitAt({0.02f, 0.5f});
    return hit && hit->name == "DialogShadow";
  }
};

TEST_F(DialogsTest, ANewDialogReplacesTheOldOneWithItsButtons) {
  std::string pressed;
  // The first button does not close the dialog, so the second can still be tapped. That one opens
  // the next dialog from inside its own callback, which has to survive being replaced.
  Dialogs().ShowError(
      "First", "a", [&] { pressed += "a"; }, "b",
      [&] {
        pressed += "b";
        Dialogs().Show("Second", "c", [&] {
          pressed += "c";
          Dialogs().CloseDialog();
        });
      });
  Play(
      "wait 0.6\n tap dialog_firstButton\n tap dialog_secondButton\n wait 0.6\n expect text:Dialog/Message == Second\n"
      "expect active:dialog_secondButton == false\n expect active:Dialog/Icon == false\n tap dialog_firstButton");
  EXPECT_EQ(pressed, "abc");
  EXPECT_FALSE(Dialogs().DialogShown());
  // A second tap on the dialog as it goes ends there: its button no longer reacts, and nothing beneath is reached.
  Play("tap dialog_firstButton\n wait 0.2\n expect active:Dialog == true\n wait 0.3\n expect active:Dialogs == false");
  EXPECT_EQ(pressed, "abc");
}

TEST_F(DialogsTest, TheShadowStaysWhileGearsOrADialogAreUpEvenInAPause) {
  engine::Time().SetTimeScale(0);
  Dialogs().ShowGears();
  driver.Wait(0.1);
  // The shadow starts to leave here and is needed again at once; the old fade must not take it
  // away from the new dialog. With the time scale at 0, none of this may depend on game time.
  Dialogs().HideGears();
  Dialogs().ShowError("Failed");
  driver.Wait(1);
  EXPECT_TRUE(ShadowStopsTouches());

  Dialogs().ShowGears();
  Dialogs().CloseDialog();
  driver.Wait(1);
  EXPECT_TRUE(ShadowStopsTouches());

  Dialogs().HideGears();
  // Touches pass as soon as nothing is up, while the objects are switched off only after the fade.
  EXPECT_FALSE(ShadowStopsTouches());
  Play("wait 0.3\n expect active:Dialogs == false");
}

TEST_F(DialogsTest, EnterTakesTheFirstButtonOnlyWhileTheDialogIsUp) {
  std::string pressed;
  const auto close = [&](const char* name) {
    return [&pressed, name] {
      pressed += name;
      Dialogs().CloseDialog();
    };
  };
  Dialogs().Show("Quit?", "no", close("no"), "yes", close("yes"));
  // The second Enter comes while the dialog is closing, the third after it has gone; neither may
  // add another "no".
  Play("wait 0.6\n enter\n enter\n wait 0.6\n enter");
  EXPECT_EQ(pressed, "no");

  // A dialog without buttons waits for whoever opened it.
  Dialogs().Show("Wait");
  Play("wait 0.6\n enter");
  EXPECT_EQ(pressed, "no");
  EXPECT_TRUE(Dialogs().DialogShown());
}

TEST_F(DialogsTest, TheConnectionIconsTakeTurnsOnGameTime) {
  const auto iconAfter = [&](double seconds) {
    driver.Wait(seconds);
    return driver.Find("Dialog/Icon")->Require<engine::Image>().sprite->name;
  };
  // The checks fall at 0.15, 0.4 and 1.2 s after opening, and then the icon has to stand still
  // with the game clock.
  Dialogs().ShowConnectionError("Offline");
  EXPECT_EQ(iconAfter(0.15), "no-connection-1");
  EXPECT_EQ(iconAfter(0.25), "no-connection-2");
  EXPECT_EQ(iconAfter(0.8), "no-connection-1");
  engine::Time().SetTimeScale(0);
  EXPECT_EQ(iconAfter(0.4), "no-connection-1");
}

}  // namespace
}  // namespace TarvelonRunner
