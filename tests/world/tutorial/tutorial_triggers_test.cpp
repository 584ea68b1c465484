/*
 * Plays the tutorial's triggers on a small track. RunInto brings the runner to a trigger, and the
 * tests then tell from the time scale and the tutorial manager whether a lesson is waiting or
 * over.
 */
#include "engine/core/clock.h"
#include "foundation/time/time_manager.h"
#include "meta/tutorial/tutorial_manager.h"
#include "runner/track_test.h"

namespace TarvelonRunner::test {
namespace {

class Lessons : public TrackTest {
 protected:
  /// Runs past a deactivator, and into the area of that trigger.
  void RunInto(std::string_view trigger) {
    StartRun(LEVEL, fmt::format(R"({{"extends": "tutorial/jump-deactivator", "position": [5, 0]}},
                                   {{"extends": "tutorial/{}", "position": [40, 0]}},)",
                                trigger));
    Tarvelon::Chronos()->EnableSlowTime();
    Play("touch 0.5 0.5 0.2");
    EXPECT_TRUE(runner->IsOnFloor());
    // The trigger stands at 40, so this stops about 2 short of it and the wait below carries the
    // runner in. A failed ASSERT leaves only this helper, not the test.
    ASSERT_TRUE(driver.WaitUntil([&] { return Position().x > 37.8f; }, 5));
    driver.Wait(0.2);
  }

  // Not the opposite of Over: at a time scale of 0.5, neither holds.
  static bool Waiting() { return engine::Time().TimeScale() < 0.06f && Tarvelon::Tutorial()->IsActive(); }
  static bool Over() { return engine::Time().TimeScale() == 1 && !Tarvelon::Tutorial()->IsActive(); }
};

TEST_F(Lessons, TheJumpLessonWaitsForATapWhichAlsoJumps) {
  RunInto("jump-activator");
  driver.Wait(5);
  EXPECT_TRUE(Waiting());
  Play("touch 0.5 0.5 0.05\nwait 0.55");
  EXPECT_TRUE(Over());
  EXPECT_GT(Position().y, 1);
}

TEST_F(Lessons, ShortHoldsAddUpInTheLongJumpLesson) {
  RunInto("long-jump-activator");
  // One hold of 0.15 is too short; the second brings the sum to 0.3, which is enough.
  Play("touch 0.5 0.5 0.15\nwait 0.6");
  EXPECT_TRUE(Waiting());
  Play("touch 0.5 0.5 0.15\nwait 0.6");
  EXPECT_TRUE(Over());
}

TEST_F(Lessons, ALessonThatIsIgnoredEndsWithItsArea) {
  RunInto("jump-activator");
  EXPECT_TRUE(Waiting());
  EXPECT_TRUE(driver.WaitUntil(Over, 10));
}

TEST_F(Lessons, TheKillColliderKills) {
  RunInto("kill-collider");
  EXPECT_TRUE(runner->IsDead());
}

}  // namespace
}  // namespace TarvelonRunner::test
