/*
 * Checks what a run reports to the missions: obstacles avoided and walked on, metres covered, and
 * the states of the body and its movement. Listeners are added with the runner as their owner and
 * collect into local lists, which are compared whole, so a repeated report fails as much as a
 * lacking one. The last test needs no run and asks directly which animation a mission picks.
 */
#include "engine/core/hash.h"
#include "meta/daily/daily_mission_manager.h"
#include "meta/missions/characters_missions_managers.h"
#include "runner/links/character_character_mission_link.h"
#include "runner/links/mission_animation.h"
#include "runner/player/player_gameplay_status.h"
#include "runner/track_test.h"

namespace TarvelonRunner::test {
namespace {

using engine::Hash;
using testing::ElementsAre;
using LinksTest = TrackTest;

TEST_F(LinksTest, EachObstacleThatIsClearedUntouchedIsReportedOnce) {
  BuildTrack(LEVEL, R"({"extends": "obstacles/stone-small", "position": [12, 0]},
                       {"extends": "obstacles/campfire", "position": [50, 0]},
                       {"extends": "obstacles/bear-trap", "position": [80, 0]},)");
  Tarvelon::CharactersMissions()->Setup();
  Tarvelon::Pools()->CreatePool(Hash("obstacle-deactivator"));
  std::vector<std::string> avoided;
  runner->Object().Require<CharacterCharacterMissionLink>().obstacleAvoided.Add(
      runner.Get(), [&](const std::string& name) { avoided.push_back(name); });

  runner->StartRun();
  // The autopilot comes on after the stone at 12, which the runner meets without jumping. The
  // stone must therefore be absent from the list, while the campfire and the trap are cleared.
  Play("wait-until distance >= 2 5\nautopilot on\nwait-until distance >= 10 15");
  EXPECT_THAT(avoided, ElementsAre("campfire", "bear-trap"));
  EXPECT_EQ(Tarvelon::CharactersMissions()->Progress(), 1) << "the redhead's balloon puts the campfire out";
}

TEST_F(LinksTest, ASolidObstacleUnderfootIsReportedOnce) {
  // The floor has a gap from 20 to 23 with the stone standing in it, so the way across leads over
  // its top. However many steps the contact lasts, it counts once.
  StartRun("[[[-50, 0], [20, 0], [20, -9]], [[23, -9], [23, 0], [500, 0]]]",
           R"({"extends": "obstacles/stone-large", "position": [21.4, -2]},)");
  std::vector<std::string> walked;
  runner->Object().Require<CharacterCharacterMissionLink>().obstacleWalked.Add(
      runner.Get(), [&](const std::string& name) { walked.push_back(name); });
  Play("wait-until distance >= 3 5");
  EXPECT_THAT(walked, ElementsAre("stone-large"));
}

TEST_F(LinksTest, MetresCountFromTheStartAndTheStatesReachTheDailyMission) {
  StartRun();
  auto& status = driver.Find("PlayScene")->Require<PlayerGameplayStatus>();
  const float start = Position().x;
  // Sets the point that metres are counted from. The listener is added a frame later, so its list
  // begins with metre 1.
  status.Set();
  driver.Frame();
  std::vector<int> metres;
  status.intDistanceListeners.Add(runner.Get(), [&](int distance) { metres.push_back(distance); });
  driver.WaitUntil([&] { return Position().x > start + 39; }, 5);
  // At 39 units from the start the third metre has been counted and the fourth has not, and no
  // number was skipped or repeated.
  EXPECT_THAT(metres, ElementsAre(1, 2, 3));

  // Both states must arrive: the death does not wipe out the state that the lost leg left behind.
  Play("hurt LEFT_LEG 100\nkill");
  EXPECT_EQ(Tarvelon::DailyMission()->characterBodyState, Runner::RIGHT_LEG_STATE);
  EXPECT_EQ(Tarvelon::DailyMission()->characterMovementState, Runner::DEAD_STATE);
}

TEST_F(LinksTest, AMissionAnimatesOnlyItsOwnObstacles) {
  Boot();
  const CharacterMission brelt("brelt");
  const CharacterMission krailo("krailo");
  // The choice depends on mission, obstacle and world together, and an empty name means no
  // animation. The crate is not among this mission's obstacles, and the branch that has one in
  // "snow" has none on the "moon".
  EXPECT_EQ(ChooseMissionAnimation(brelt, "stone-large", Hash("snow")), "brelt");
  EXPECT_EQ(ChooseMissionAnimation(brelt, "crate", Hash("snow")), "");
  EXPECT_THAT(ChooseMissionAnimation(krailo, "tree-branch-02", Hash("snow")), testing::StartsWith("krailo_tree_snow"));
  EXPECT_EQ(ChooseMissionAnimation(krailo, "tree-branch-02", Hash("moon")), "");
}

}  // namespace
}  // namespace TarvelonRunner::test
