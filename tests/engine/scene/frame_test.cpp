/*
 * Runs whole frames of the engine and checks which callbacks fire, in which order and how often,
 * and where moving things are drawn. Components, a system and routines append short strings to one
 * shared vector, which a test compares with the expected sequence. Creating an active object
 * writes to it at once, while the per-frame entries appear as frames run, so hooks and time scale
 * are set first. The motion tests leave the vector aside and compare simulated with drawn
 * positions.
 */
#include "engine/core/clock.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Outlives each test, so entries of one would show up in the next if the fixture did not clear it.
std::vector<std::string> trace;

/// Writes its callbacks to the trace.
class Tracer : public Component {
 public:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override {
    Note("frame");
    if (onFrame) onFrame();
  }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  void Note(const std::string& what) { trace.push_back(Object().name + " " + what); }

  std::function<void()> onFrame;
};

class TracingSystem : public System {
  void OnFrameStart() override { trace.push_back("input"); }
  void OnPhysicsSolve(float) override { trace.push_back("solve"); }
  void OnAnimate() override { trace.push_back("animate"); }
  void OnTween() override { trace.push_back("tween"); }
  void OnDraw() override { trace.push_back("draw"); }
};

class FrameTest : public EngineTest {
 protected:
  FrameTest() {
    Register<Tracer>();
    trace.clear();
  }
  Tracer& Add(const std::string& name, SceneObject* parent = nullptr) {
    return SceneObject::Create(name, parent).AddComponent<Tracer>();
  }
};

// Started outside a frame, it resumes in the next one after "animate" and again after "draw".
// Destroy comes last, so "disable" and "destroy" close that same frame.
Routine NoteTwice(Tracer* tracer) {
  co_await NextFrame{};
  tracer->Note("routine");
  co_await EndOfFrame{};
  tracer->Note("end of frame");
  tracer->Object().Destroy();
}

TEST_F(FrameTest, PhasesRunInTheirOrder) {
  engine.Install<TracingSystem>();
  Tracer& a = Add("a");
  a.StartRoutine(NoteTwice(&a));
  a.CallAfter(0, [&] { a.Note("delayed"); });
  Frames(1);
  // The first two entries come from adding the component, before any frame; OnStart waits for the
  // frame. A delay of 0 still waits too: the call lands behind the routines.
  EXPECT_THAT(trace, ElementsAre("a create", "a enable", "input", "a start", "a step", "solve", "a frame", "animate",
                                 "a routine", "a delayed", "tween", "a late", "draw", "a end of frame", "a disable",
                                 "a destroy"));
}

TEST_F(FrameTest, ASceneIsWhollyCreatedBeforeItIsEnabledAndInactiveObjectsWait) {
  Time().SetTimeScale(0);
  LoadScene(R"([{"name": "a", "components": {"Tracer": {}}},
                {"name": "b", "components": {"Tracer": {"enabled": false}}},
                {"name": "c", "active": false, "components": {"Tracer": {}}}])");
  // LoadScene has already run a frame, as start, frame and late show. The disabled b is created
  // but neither enabled nor started, and the inactive c is not even created until it is activated
  // below.
  EXPECT_THAT(trace, ElementsAre("a create", "b create", "a enable", "a start", "a frame", "a late"));
  trace.clear();
  Named("c").SetActive(true);
  EXPECT_THAT(trace, ElementsAre("c create", "c enable"));
}

TEST_F(FrameTest, DestructionWaitsForTheEndOfTheFrameAndSparesAChildMovedAway) {
  Tracer& parent = Add("parent");
  const Ref<Tracer> stays = &Add("stays", &parent.Object());
  const Ref<Tracer> leaves = &Add("leaves", &parent.Object());
  parent.onFrame = [&] {
    parent.Object().Destroy();
    parent.Object().Destroy();
    stays->Destroy();
    // Moved out while its parent is already marked, so the parent's destruction at the end of the
    // frame no longer reaches it.
    leaves->Object().SetParent(nullptr);
  };
  Frames(1);
  EXPECT_THAT(trace, ::testing::Contains("stays late"));
  EXPECT_THAT(trace, ::testing::Contains("stays destroy").Times(1));
  EXPECT_TRUE(leaves);
  EXPECT_FALSE(stays);
  // A new object may take over the freed place; the old Ref must throw rather than reach it.
  Add("reuses the slot");
  EXPECT_THROW(stays->Note("gone"), std::logic_error);
}

TEST_F(FrameTest, WhatIsSwitchedOffMidFrameIsNotVisitedAgain) {
  Tracer& a = Add("a");
  Tracer& b = Add("b");
  a.onFrame = [&] { b.Object().SetActive(false); };
  Time().SetTimeScale(0);
  Frames(1);
  // Skips create and enable for a and b, four entries, and then their two starts. Time is stopped,
  // so no step entries shift this offset.
  EXPECT_THAT(std::vector(trace.begin() + 6, trace.end()), ElementsAre("a frame", "b disable", "a late"));
}

TEST_F(FrameTest, AnExceptionIsLoggedWithItsPathAndTheFrameGoesOn) {
  Add("hand", &SceneObject::Create("arm")).onFrame = [] { throw std::runtime_error("ouch"); };
  Add("next");
  Frames(1);
  EXPECT_THAT(TakeErrors(), ElementsAre("arm/hand (Tracer): ouch"));
  EXPECT_THAT(trace, ::testing::Contains("next frame"));
}

TEST_F(FrameTest, StepsFollowGameTimeWithAFloorAndACap) {
  struct Case {
    float scale, step;
    double frame;
    int frames, steps;
  };
  Add("a");
  // Steps follow scaled time: 60 frames of 1/60 s at scale 0.5 are 0.5 s, or 50 steps of 0.01 s. A
  // single frame of 60 s gives 5 steps of 0.02 s, not 3000. A step length of 0 would never use up
  // the time, so there the count stops at MAX_STEPS_PER_FRAME.
  for (const Case& c :
       {Case{1, 0.02f, 1 / 144.0, 144, 50}, Case{1, 0.02f, 1 / 30.0, 30, 50}, Case{0.5f, 0.01f, 1 / 60.0, 60, 50},
        Case{0, 0, 1 / 60.0, 60, 0}, Case{1, 0.02f, 60, 1, 5}, Case{1, 0, 0.02, 1, FrameClock::MAX_STEPS_PER_FRAME}}) {
    trace.clear();
    Time().SetTimeScale(c.scale);
    Time().SetFixedStep(c.step);
    Frames(c.frames, c.frame);
    EXPECT_EQ(std::ranges::count(trace, "a step"), c.steps) << "scale " << c.scale << ", frame " << c.frame;
  }
}

TEST_F(FrameTest, ScenesMergeAndUnload) {
  World& world = Use<World>();
  world.CreateScene("home");
  Scene& temporary = world.CreateScene("temporary");
  world.SetActiveScene(temporary);
  const Ref<Tracer> guest = &Add("guest");
  const Ref<Scene> scene = &LoadScene(R"([{"name": "a"}])");
  // Takes the guest along, so unloading the target scene destroys it too. With "temporary" gone as
  // well, "home" ends up active.
  world.MergeScenes(temporary, *scene);
  EXPECT_EQ(&guest->Object().GetScene(), scene.Get());

  world.UnloadScene(*scene);
  Frames(1);
  EXPECT_FALSE(scene);
  EXPECT_FALSE(guest);
  EXPECT_EQ(world.ActiveScene().Name(), "home");
  EXPECT_EQ(world.ObjectCount(), 0);
}

Routine Tick(int* ticks) {
  for (;;) {
    // Counts before it waits, so it stands at 2 after 0.1 s and at 5 after 0.4 s.
    ++*ticks;
    co_await Seconds{0.1f};
  }
}

TEST_F(FrameTest, RoutinesEndWithTheirOwnerAndDelayedCallsOnlyWithItsDestruction) {
  int destroyed = 0, deactivated = 0, disabled = 0, calls = 0;
  Tracer &a = Add("a"), &b = Add("b"), &c = Add("c");
  const TaskHandle handle = a.StartRoutine(Tick(&destroyed));
  b.StartRoutine(Tick(&deactivated));
  c.StartRoutine(Tick(&disabled));
  a.CallAfter(0.3f, [&] { calls += 10; });
  b.CallAfter(0.3f, [&] { calls += 1; });
  Wait(0.1);

  a.Object().Destroy();
  b.Object().SetActive(false);
  b.Object().SetActive(true);
  c.SetEnabled(false);
  Wait(0.3);
  // Destruction and deactivation end a routine, so a and b stop at 2, and reactivating b does not
  // bring it back. Disabling just the component lets c reach 5. The sum of 1 says that b's delayed
  // call ran while a's, worth 10, was dropped.
  EXPECT_THAT((std::vector{destroyed, deactivated, disabled, calls}), ElementsAre(2, 2, 5, 1));
  EXPECT_FALSE(handle.IsRunning());
}

Routine FailLater() {
  co_await RealSeconds{0.04f};
  throw std::runtime_error("inner failure");
}

Routine AwaitFailure() {
  co_await FailLater();
  // Not reached: the exception comes out of the co_await and ends this routine too.
  trace.push_back("went on");
}

TEST_F(FrameTest, AFailureInAnAwaitedRoutineEndsTheOuterOne) {
  Time().SetTimeScale(0);
  SceneObject::Create("a").GetTransform().StartRoutine(AwaitFailure());
  Frames(3);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inner failure")));
  EXPECT_THAT(trace, ::testing::IsEmpty());
}

class Mover : public Component {
 public:
  void OnPhysicsStep() override { GetTransform().Translate({stride, 0}); }
  // 0.2 in each 0.02 s step is 10 units a second, or 10/144 for a frame of 1/144 s.
  float stride = 0.2f;
};

TEST_F(FrameTest, MotionInStepsIsDrawnEvenlyButATeleportIsNot) {
  Mover& mover = SceneObject::Create("mover").AddComponent<Mover>();
  const Transform& rider = SceneObject::Create("rider", &mover.Object()).GetTransform();
  Transform& follower = SceneObject::Create("follower").GetTransform();
  follower.DrawAlongWith(&mover.GetTransform());
  Frames(10, 1 / 144.0);
  for (int i = 0; i < 20; ++i) {
    const float before = rider.DrawnPosition().x;
    Frames(1, 1 / 144.0);
    // Set once a frame to a place that changes only in steps; drawing it along with the mover is
    // what makes it move evenly.
    follower.SetPosition(rider.Position());
    EXPECT_NEAR(rider.DrawnPosition().x - before, 10 / 144.0, 1e-4);
    EXPECT_NEAR(follower.DrawnPosition().x, rider.DrawnPosition().x, 1e-4);
  }
  mover.stride = 100;
  // Three frames of 1/144 s are 0.0208 s, enough for a step of 0.02 s. A jump of 100 is not
  // smoothed.
  Frames(3, 1 / 144.0);
  EXPECT_EQ(rider.DrawnPosition().x, rider.Position().x);
}

TEST_F(FrameTest, WhatRestsIsDrawnWhereItIsUntilItOrWhatItHangsFromMovesOrItGetsALeader) {
  Mover& mover = SceneObject::Create("mover").AddComponent<Mover>();
  mover.stride = 0;
  const Transform& rider = SceneObject::Create("rider", &mover.Object()).GetTransform();
  Transform& follower = SceneObject::Create("follower").GetTransform();
  const Transform& pillion = SceneObject::Create("pillion", &follower.Object()).GetTransform();
  Frames(10, 1 / 144.0);
  EXPECT_EQ(rider.DrawnPosition(), rider.Position());
  EXPECT_EQ(follower.DrawnPosition(), follower.Position());
  EXPECT_EQ(pillion.DrawnPosition(), pillion.Position());

  mover.stride = 0.2f;
  follower.DrawAlongWith(&mover.GetTransform());
  float mostBehind = 0;
  for (int i = 0; i < 5; ++i) {
    Frames(1, 1 / 144.0);
    const float behind = mover.GetTransform().Position().x - mover.GetTransform().DrawnPosition().x;
    // Part-way between the last two steps.
    EXPECT_LE(behind, mover.stride + 1e-5f);
    mostBehind = std::max(mostBehind, behind);
    EXPECT_NEAR(rider.Position().x - rider.DrawnPosition().x, behind, 1e-5);
    EXPECT_NEAR(follower.Position().x - follower.DrawnPosition().x, behind, 1e-5);
    // What hangs from the follower goes with it, though neither has moved since it rested.
    EXPECT_NEAR(pillion.Position().x - pillion.DrawnPosition().x, behind, 1e-5);
  }
  // Guards the loop above, which would also pass if nothing were ever drawn behind.
  EXPECT_GT(mostBehind, 0.05f);
}

}  // namespace
}  // namespace engine::test
