/*
 * Runs the runner over small tracks written as lists of points and checks jumps, falls, walls, the
 * shield, flight, camera and autopilot. StartRun builds a track and sets off; the Jump helper or
 * Play then gives input and passes time. Several tests repeat a run at various frame rates,
 * because the results must not depend on them. Tests at top speed call RunAtTopSpeed before they
 * start the run.
 */
#include "engine/core/clock.h"
#include "engine/core/hash.h"
#include "engine/core/input.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "runner/body/ragdoll.h"
#include "runner/track_test.h"
#include "world/collectibles/coin_controller.h"

namespace TarvelonRunner::test {
namespace {

using engine::Vec2;

// A block 8 high from x = 30 to 40 on an otherwise level floor.
constexpr const char* WALL = "[[[-50, 0], [30, 0], [30, 8], [40, 8], [40, 0], [500, 0]]]";

class MovementTest : public TrackTest {
 protected:
  /// The length and height of a jump with the finger down for so long.
  Vec2 Jump(double seconds) {
    auto& input = engine::Use<engine::Input>();
    // The finger is timed by the clock and not by frames, so a hold lasts about as long at 30
    // frames a second as at 144.
    const double touched = engine::Time().Now();
    input.ReportTouchDown(1, {0.5f, 0.5f});
    Vec2 start = Position();
    Vec2 size;
    for (bool landed = false; !landed;) {
      if (engine::Time().Now() >= touched + seconds) input.ReportTouchUp(1);
      const bool wasRunning = runner->MovementStateMachine().State() == Runner::ON_GROUND_STATE;
      // Moves along until the runner leaves the ground, so the length is taken from the take-off
      // and not from the touch.
      if (wasRunning) start = Position();
      driver.Frame();
      // The height keeps its largest value, while the length is simply the last one, that of the
      // landing.
      size = {Position().x - start.x, std::max(size.y, Position().y - start.y)};
      // Having been more than 1 up tells the landing from the frames before the take-off. The
      // two-second limit ends the loop if no landing comes.
      landed = (size.y > 1 && runner->IsOnFloor()) || engine::Time().Now() > touched + 2;
    }
    driver.Wait(0.5);
    return size;
  }
};

TEST_F(MovementTest, AHeldJumpGoesHigherAndFurtherThanATapAtEveryFrameRate) {
  for (double fps : {30, 60, 144}) {
    SCOPED_TRACE(fps);
    driver.options.fps = fps;
    StartRun();
    // The chunks are designed around these sizes.
    const Vec2 tap = Jump(0.099);
    EXPECT_NEAR(tap.y, 3.6, 0.35);
    EXPECT_NEAR(tap.x, 9.9, 0.7);
    const Vec2 held = Jump(0.6);
    EXPECT_NEAR(held.y, 5.5, 0.15);
    EXPECT_NEAR(held.x, 12.9, 0.6);
  }
}

TEST_F(MovementTest, ATapStartsTheJumpWithinAFrameAndAPhysicsStep) {
  // At 50 frames a second a frame takes 0.02 seconds, and the touch is let go at once, so the
  // speed upwards must be there by the time Play returns.
  driver.options.fps = 50;
  StartRun();
  Play("touch 0.5 0.5 0");
  EXPECT_GT(runner->Body().Velocity().y, 10);
}

TEST_F(MovementTest, HillsAndJoinsNeitherSlowNorThrowTheRunner) {
  RunAtTopSpeed();
  // Three separate lines that meet at x = 30 and x = 90, with a hill 5.4 high between them.
  StartRun(R"([[[-50, 0], [30, 0]], [[30, 0], [40, 0], [50, 4.6], [54, 5.4], [58, 5.4], [62, 4.6], [72, 0], [90, 0]],
               [[90, 0], [500, 0]]])");
  while (Position().x < 110) {
    driver.Frame();
    // Checked in each frame, since a short stop at a join would be lost in an average.
    ASSERT_GT(runner->Body().Velocity().x, 14) << "at " << Position().x;
  }
  Play("expect parts == 9");
}

TEST_F(MovementTest, AWallKillsButAShieldCarriesTheRunnerThroughItFaster) {
  StartRun(WALL);
  Play("wait-until movementState == DEAD_STATE 3");
  // Stopped by the face of the wall at 30, about 1 short of it because of the body's own width.
  EXPECT_NEAR(Position().x, 29, 0.5);

  StartRun(WALL);
  // Times add up from the shield: still faster than 16 after 3 seconds, no longer immune after
  // 5.1, and back to the usual pace and on the ground after 6.1.
  Play(
      "shield\nwait 3\nexpect speed > 16\nwait 2.1\nexpect immune == false\nwait 1\nexpect speed < 13.5\n"
      "expect movementState == ON_GROUND_STATE");
}

TEST_F(MovementTest, AShieldTakenInADipLiftsTheRunnerOntoTheMockupFloor) {
  // The track drops by 2 just after the start, so the shield is taken below the level of the
  // mock-up floor and has to raise the runner to it.
  StartRun("[[[-50, 0], [2, 0], [2, -2], [500, -2]]]");
  Play("expect y:Runner < -1.9\nshield\nwait 2\nexpect y:Runner > -0.1");
}

TEST_F(MovementTest, AShieldDoesNotOutlastItsRun) {
  StartRun();
  Play("shield\nexpect active:Runner/Shield == true\nkill\nexpect active:Runner/Shield == false");
  // The wall is the proof: a shield carried over from the run before would let the runner through.
  StartRun(WALL);
  Play("wait-until movementState == DEAD_STATE 3");
}

TEST_F(MovementTest, TheScoreStopsWhereTheBodyLiesAndARevivedRunnerJumpsAsBefore) {
  RunAtTopSpeed();
  StartRun();
  const auto before = Jump(0.6);
  Play("wait 0.5\nkill\nwait 5");
  // Five seconds after the kill the runner's position, which the score goes by, is still near its
  // hip and has not run on without the body.
  EXPECT_NEAR(Position().x, runner->Object().Require<Ragdoll>().GetBoneTransform("hip").Position().x, 5);

  runner->Initialize(runner->GetCharacter());
  runner->StartRun();
  driver.Wait(1);
  EXPECT_NEAR(Jump(0.6).y, before.y, 0.2);
}

TEST_F(MovementTest, SettingOffEndsADance) {
  BuildTrack();
  const engine::AnimationState& state = runner->Object().Require<engine::SkeletonRenderer>().State();
  runner->Dance();
  driver.Wait(0.2);
  // The dance plays on track 1, above the running animation, so setting off has to empty that
  // track.
  ASSERT_NE(state.Current(1), nullptr);
  EXPECT_EQ(scenario.Read("played:sounds/runner/cheer").AsInt(), 1);
  runner->StartRun();
  driver.Wait(0.1);
  EXPECT_EQ(state.Current(1), nullptr);
}

TEST_F(MovementTest, ALongFallBreaksBothLegsAndAnyJumpASingleOne) {
  // A drop of 40 at x = 20.
  StartRun("[[[-50, 0], [20, 0], [20, -40], [500, -40]]]");
  Play("wait 3\nexpect bodyState == NO_LEGS_STATE");

  StartRun();
  // The same jump is done twice: with both legs it costs nothing, on one leg the landing takes
  // that leg too.
  Jump(0.6);
  Play("expect parts == 9\nhurt LEFT_LEG 100");
  Jump(0.6);
  Play("expect bodyState == NO_LEGS_STATE");
}

TEST_F(MovementTest, AFlightFreesItsCoinsButNotOneThatHasANewOwner) {
  const auto coins = [] {
    std::vector<engine::SceneObject*> out;
    // Counts active objects alone; coins waiting in the pool do not matter.
    engine::Use<engine::World>().ForEachObject([&](engine::SceneObject& object) {
      if (object.IsActive() && object.GetComponent<CoinController>()) out.push_back(&object);
    });
    return out;
  };
  StartRun();
  // Clears the track's own coins, so that those counted below come from the flight.
  Tarvelon::Pools()->FreeAll();
  Play("launch\nwait 1");
  EXPECT_TRUE(Tarvelon::Session()->isFlying);
  ASSERT_THAT(coins().size(), testing::AllOf(testing::Ge(8u), testing::Le(10u)));

  engine::SceneObject* taken = coins().front();
  Tarvelon::Pools()->FreeInstance(*taken);
  std::vector<engine::SceneObject*> others;
  // Draws coins until the pool hands out the very one just freed. It now has a new owner although
  // the flight placed it first, so the landing must leave it alone along with the others drawn
  // here.
  while (others.empty() || others.back() != taken)
    others.push_back(Tarvelon::Pools()->GetInstance(engine::Hash("Coin")));

  Play("wait-until movementState == ON_GROUND_STATE 5");
  EXPECT_FALSE(Tarvelon::Session()->isFlying);
  EXPECT_THAT(coins(), testing::IsSupersetOf(others));
  // The step of the landing may still place one.
  EXPECT_LE(coins().size(), others.size() + 1);
}

TEST_F(MovementTest, TheCameraShowsTheRunnerAndEnoughTrackAheadAtTopSpeed) {
  RunAtTopSpeed();
  StartRun();
  for (const char* size : {"1280x720", "1024x768", "2520x1080"}) {
    SCOPED_TRACE(size);
    Play(std::string("resize ") + size + "\nwait 4\nexpect speed > 19.9");
    const auto viewport = [&](Vec2 offset) {
      return engine::Camera::Main()->WorldToViewport({Position() + offset, 0});
    };
    // The track must be in view for the next 1.2 seconds of running: at 20 units a second that is
    // 24 units ahead.
    EXPECT_LT(viewport({1.2f * runner->ActualSpeed(), 0}).x, 1);
    EXPECT_GT(viewport({}).x, 0.12);
    EXPECT_NEAR(viewport({}).y, 0.26, 0.1);
  }
}

TEST_F(MovementTest, TheAutopilotClearsGapsAndWallsAtAnyFrameRate) {
  // Gaps of 6 and 10 units, then a wall of 3.6 and another of 5.8 - 3.6 = 2.2.
  const char* course = R"([[[-50, 0], [40, 0], [40, -60]], [[46, -60], [46, 0], [70, 0], [70, -60]],
                           [[80, -60], [80, 0], [100, 0], [100, 3.6], [112, 3.6], [112, 5.8], [500, 5.8]]])";
  for (double fps : {30, 144}) {
    driver.options.fps = fps;
    StartRun(course);
    Play("autopilot on\nwait-until distance >= 14 15\nexpect parts == 9\nexpect movementState == ON_GROUND_STATE");
  }
}

TEST_F(MovementTest, TheAutopilotGetsPastEachHazardUnhurt) {
  for (const char* hazard :
       {"stone-large", "crate", "tree-branch-03", "chainsaw", "lava-pit", "spike-pit", "knight", "boar"}) {
    SCOPED_TRACE(hazard);
    // The doubled braces come out of the formatting as single ones.
    StartRun(LEVEL, fmt::format(R"({{"extends": "obstacles/{}", "position": [60, 0]}},)", hazard));
    // A failure is recorded for its hazard and the loop goes on to the next.
    EXPECT_NO_THROW(
        Play("autopilot on\nwait-until distance >= 8 8\nexpect parts == 9\nexpect movementState != DEAD_STATE"));
  }
}

}  // namespace
}  // namespace TarvelonRunner::test
