/*
 * Compares texts that tell the same thing in two places: a mission's goal with its counter in the
 * run, and the menu's clock with the time left in the mission's panel. Scripts bring the game to
 * the right moment, and the texts are then read straight from the scene's objects by name.
 */
#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "foundation/profile/player.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

class HudTest : public GameTest {
 protected:
  /// Also of a hidden object.
  std::string TextOf(const std::string& name) {
    driver.Game();
    // Keeps the first object of that name which has a text; one without a text leaves this null,
    // and the search goes on. If none is found, the answer carries the name into the failure
    // message.
    const engine::Text* found = nullptr;
    engine::Use<engine::World>().ForEachObject([&](engine::SceneObject& object) {
      if (!found && object.name == name) found = object.GetComponent<engine::Text>();
    });
    return found ? found->GetText() : "(no " + name + ")";
  }
  /// The last line, where the goals give the progress.
  std::string ProgressOf(const std::string& name) {
    const std::string text = TextOf(name);
    // Without a line break rfind gives npos, and npos + 1 wraps to 0, so a text of one line is
    // returned whole.
    return text.substr(text.rfind('\n') + 1);
  }
};

// The patch sets the other daily missions to null, so the one with the goal of 400 is what the run
// shows.
TEST_F(HudTest, TheGoalsOfAPausedRunCountAlongWithItsCounters) {
  // A mission that counts every metre, so that the counter has moved by the first pause.
  driver.serverOptions.titlePatch = R"({"daily-missions": {"imOnFire": {"objectives": [400]}, "goGoGo": null,
      "beHero": null, "hardKill": null, "selfless": null, "togheter": null, "sGreedy": null, "cantStop": null,
      "greedyDead": null, "feelGood": null}})";
  Play(R"(wait-until tappable:menu_main_playButton == true
          wait 0.5
          tap menu_main_playButton
          autopilot on
          wait-until distance >= 3)");
  const char* resumes = "tap pause_resumeButton\nwait 2.1";
  // Each way of pausing has to refresh the goals: the button, the back key and the game going to
  // the background.
  for (const char* pause : {"tap gameplay_pause", "back", "background"}) {
    SCOPED_TRACE(pause);
    Play(fmt::format(
        "{}\nwait 0.3\nexpect paused == true\nexpect active:gameplay_dailyMissionDescriptionAnoucement == true",
        pause));
    // Two texts still at their start would agree without proving anything, so the counter must
    // have moved.
    EXPECT_NE(TextOf("dailyCounter_value"), "0/400");
    EXPECT_EQ(ProgressOf("dailyGoal_text"), TextOf("dailyCounter_value"));
    EXPECT_EQ(TextOf("missionGoal_progress"), TextOf("missionCounter_value"));
    Play(resumes);
  }
}

TEST_F(HudTest, TheMenusClockAndTheMissionsTimeAgreeAtEveryInstant) {
  Play(R"(wait-until tappable:menu_main_playButton == true
          wait 0.5
          tap menu_dailyMissionClock
          wait 1.5)");
  // Every 7 s for two minutes, so that the seconds fall at each side of a change of minute.
  for (int step = 0; step < 18; ++step) {
    const std::int64_t left =
        (Tarvelon::Player()->CurrentDailyMission().Deadline() - engine::Use<engine::WallClock>().UtcMillis()) / 1000;
    // With 45296 s left this gives 12 h and 34 min, and 56 s remain for the panel: "12 h 34 min"
    // beside "12:34:56 left". Whole days are dropped by the % 24.
    const int hours = static_cast<int>(left / 3600 % 24), minutes = static_cast<int>(left / 60 % 60);
    EXPECT_EQ(TextOf("dailyClock_time"), fmt::format("{:02} h {:02} min", hours, minutes));
    EXPECT_EQ(TextOf("daily_time"), fmt::format("{:02}:{:02}:{:02} left", hours, minutes, left % 60));
    Play("wait 7");
  }
}

}  // namespace
}  // namespace TarvelonRunner::test
