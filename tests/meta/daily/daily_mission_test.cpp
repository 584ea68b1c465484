/*
 * Plays the same short run against the daily mission manager for a table of missions and compares
 * the last progress value it reported. The player holds the mission and the coins, and the session
 * says whether a run is on. Distance and body state go straight to the manager, while coins have
 * to reach it through the player. A second test takes the missions away and checks that the menu
 * and the run do without their panels.
 */
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "meta/daily/daily_mission_manager.h"
#include "runner/player/player_character_controller.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using Runner = PlayerCharacterController;

using DailyMissionTest = GameTest;

TEST_F(DailyMissionTest, EachMissionCountsOnlyWhatItAsksFor) {
  Play("wait-until state == MAIN_MENU");
  DailyMissionManager& manager = *Tarvelon::DailyMission();
  Player& player = *Tarvelon::Player();
  const auto gain = [&](int coins) { player.SetTweetCoins(player.TweetCoins() + coins); };
  engine::Tracked listener;
  int count = 0;
  // The count is not reset between missions, so a row that expects 100 also needs the manager to
  // report its starting value.
  manager.progressListeners.Add(&listener, [&](int value) { count = value; });

  const std::int64_t deadline = player.CurrentDailyMission().Deadline();
  // Counted from the 100 given to Initialize: hardKill adds the 30 m, sGreedy the 2 + 4 coins of
  // the run, cantStop the 4 on one leg. For selfless it is 30 - 20 = 10, the metres since the last
  // coin.
  const struct {
    const char* type;
    const char* condition;
    std::int64_t deadline;
    int count;
  } cases[] = {
      {"hardKill", "", deadline, 130},   {"goGoGo", "redhead", deadline, 130},
      {"goGoGo", "yeti", deadline, 100}, {"sGreedy", "", deadline, 106},
      {"cantStop", "", deadline, 104},   {"selfless", "", deadline, 10},
      {"feelGood", "", deadline, 100},   {"hardKill", "", 0, 100},
  };
  for (const auto& mission : cases) {
    DailyMissionInfo info;
    info.Type = mission.type;
    info.ConditionValue = mission.condition;
    info.Objective = 1000;
    info.Deadline = mission.deadline;
    player.CurrentDailyMission() = DailyMission(info);
    // The previous mission left the runner on one leg, which would let cantStop count the two
    // earlier coins as well.
    manager.characterBodyState = nullptr;
    manager.Initialize(100);

    // A coin in the menu, two in the run, and four on one leg, 10 m before the end.
    gain(1);
    Tarvelon::Session()->isRunning = true;
    for (int metres = 1; metres <= 20; ++metres) manager.UpdateDistance(metres);
    gain(2);
    manager.characterBodyState = Runner::LEFT_LEG_STATE;
    gain(4);
    manager.UpdateDistance(30);
    Tarvelon::Session()->isRunning = false;
    EXPECT_EQ(count, mission.count) << mission.type << " " << mission.condition;
  }
}

TEST_F(DailyMissionTest, ADayWithoutAMissionShowsNoPanel) {
  driver.serverOptions.titlePatch = R"({"daily-missions": {"imOnFire": null, "goGoGo": null, "beHero": null,
      "hardKill": null, "selfless": null, "togheter": null, "sGreedy": null, "cantStop": null, "greedyDead": null,
      "feelGood": null}})";
  Boot();
  Play(R"(restart
          wait-until tappable:menu_main_playButton == true
          expect active:menu_dailyMissionClock == false
          wait 0.5
          tap menu_main_playButton
          wait-until distance >= 2
          expect active:gameplay_dailyMissionDescriptionAnoucement == false
          expect active:gameplay_dailyMissionGameplayCounter == false)");
}

}  // namespace
}  // namespace TarvelonRunner::test
