/*
 * Plays animations on a small rig and reads back bone positions, angles, slot attachments and the
 * order of notifications. The fixture writes the rig as JSON assets, gives it to a renderer and
 * joins what its listeners hear into one string. Tests set or queue animations on numbered tracks,
 * let time pass and compare the pose or that string.
 */
#include "engine/skeleton/skeleton_renderer.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;

class SkeletonTest : public EngineTest {
 protected:
  SkeletonTest() {
    // Lengths are 500 to a world unit: the hip at 500 stands at y 1, and the y offset of 500 in
    // "stand" lifts it to 2. Rotations add to the setup pose, so the arm's 10 degrees become 30 in
    // "stand" and 90 in "reach".
    AddAsset("rigs/rig", "skeleton", R"({
      "defaultMix": 0.2,
      "bones": {"hip": {"at": [0, 500]}, "arm": {"parent": "hip", "at": [1000, 0], "rotation": 10},
                "leg": {"parent": "hip"}},
      "slots": {"hand": "arm"},
      "skins": {"default": {"attachments": {"hand": {"hand": {"box": [[0, 0], [500, 0], [0, 500]]},
                                                     "fist": {"box": [[0, 0], [250, 0], [0, 250]]}}}}},
      "animations": {
        "walk": {"duration": 1, "events": [[0, "step"], [0.5, "step"]],
                 "bones": {"arm": {"rotate": [40, -40]}, "leg": {"like": "arm", "phase": 0.5}}},
        "stand": {"duration": 0.4, "bones": {"arm": {"rotate": 20}, "hip": {"y": 500}}},
        "reach": {"duration": 1, "bones": {"arm": {"rotate": 80}}, "slots": {"hand": {"show": [[0.1, "fist"]]}}}}})");
    AddAsset("rigs/giant", "skeleton", R"({"extends": "rigs/rig", "bones": {"arm": {"at": [2000, 0]}}})");
    renderer.SetData(LoadAsset<SkeletonData>("rigs/rig"));
    // An event is written as its name, a completion as name! and an end as -name.
    renderer.State().eventListeners.Add(&renderer, [this](const std::string& name) { heard += name + " "; });
    renderer.State().completeListeners.Add(&renderer, [this](const Animation& done) { heard += done.name + "! "; });
    renderer.State().endListeners.Add(&renderer, [this](const Animation& gone) { heard += "-" + gone.name + " "; });
  }
  float Angle(std::string_view bone) { return Rig().WorldRotation(Rig().BoneIndex(bone)); }
  Vec2 Place(std::string_view bone) { return Rig().WorldPose(Rig().BoneIndex(bone)).origin; }
  Skeleton& Rig() { return renderer.GetSkeleton(); }

  SkeletonRenderer& renderer = SceneObject::Create("puppet").AddComponent<SkeletonRenderer>();
  std::string heard;
};

TEST_F(SkeletonTest, ACrossFadeBlendsWhatEitherSideMovesAndEndsClean) {
  renderer.State().SetAnimation(0, "stand", true);
  Frames(1);
  EXPECT_NEAR(Angle("arm"), 30, 1e-3);
  renderer.State().SetAnimation(0, "reach", false);
  Wait(0.1);
  // Half of the 0.2 s mix has passed, so the arm is midway between 30 and 90. "reach" does not
  // move the hip, which therefore sinks from 2 towards its setup height of 1.
  EXPECT_NEAR(Angle("arm"), 60, 1e-2);
  EXPECT_NEAR(Place("hip").y, 1.5, 1e-3);
  Wait(2);
  EXPECT_NEAR(Angle("arm"), 90, 1e-3);
  EXPECT_NEAR(Place("hip").y, 1, 1e-5);
  EXPECT_EQ(heard, "-stand reach! ");
}

TEST_F(SkeletonTest, AHigherTrackOverridesOnlyWhatItMovesAndThenLetsGo) {
  renderer.State().SetAnimation(0, "stand", true);
  renderer.State().SetAnimation(1, "reach", false);
  Wait(0.5);
  EXPECT_NEAR(Angle("arm"), 90, 1e-3);
  EXPECT_NEAR(Place("hip").y, 2, 1e-5);
  EXPECT_EQ(Rig().GetAttachment(0)->name, "fist");
  // At 1.3 s "reach", 1 s long, has ended and its 0.2 s mix out is over, so the lower track shows
  // again.
  Wait(0.8);
  EXPECT_NEAR(Angle("arm"), 30, 1e-3);
  EXPECT_EQ(Rig().GetAttachment(0)->name, "hand");
  EXPECT_EQ(renderer.State().Current(1), nullptr);
}

TEST_F(SkeletonTest, QueuesLoopsAndEventsKeepTheirOrderAtAnyFrameRate) {
  for (double frame : {0.1, 1 / 144.0}) {
    renderer.State().ClearTracks();
    Frames(1);
    heard.clear();
    renderer.State().SetAnimation(0, "stand", false);
    renderer.State().AddAnimation(0, "walk", true);
    Frames(static_cast<int>(2.25 / frame), frame);
    // "stand" completes at 0.4 s, and its end follows the mix at 0.6 s. The steps of "walk" fall
    // at 0.4, 0.9, 1.4 and 1.9 s. Both runs stop at 2.2 s or soon after, before the next loop at
    // 2.4 s.
    EXPECT_EQ(heard, "stand! step -stand step walk! step step ");
    // The leg plays the arm's curve half a cycle later, so the two swing in opposition; 10 is the
    // arm's setup angle.
    EXPECT_NEAR(Angle("arm") - 10, -Angle("leg"), 1e-2);
  }
}

TEST_F(SkeletonTest, ACutBoneIsPosedByTheCallbackAndClearingLeavesThePose) {
  const int arm = Rig().BoneIndex("arm");
  renderer.State().SetAnimation(0, "stand", true);
  Rig().CutParentLink(arm);
  Rig().SetAttachment(0, nullptr);
  renderer.worldUpdateListeners.Add(&renderer, [&] { Rig().SetLocalPose(arm, {7, 8}, 45); });
  Frames(2);
  renderer.State().ClearTracks();
  Frames(2);
  // Cut off from the hip, the arm has its local pose as its world pose. The leg stays at the
  // height of 2 that "stand" gave the hip, as clearing the tracks resets nothing.
  EXPECT_EQ(Place("arm"), (Vec2{7, 8}));
  EXPECT_NEAR(Place("leg").y, 2, 1e-5);
  EXPECT_EQ(Rig().GetAttachment(0), nullptr);
}

TEST_F(SkeletonTest, ASkeletonThatExtendsARigSharesItsAnimations) {
  const Animation* walk = Rig().Data().FindAnimation("walk");
  renderer.SetData(LoadAsset<SkeletonData>("rigs/giant"));
  EXPECT_EQ(Rig().Data().FindAnimation("walk"), walk);
  EXPECT_NEAR(Place("arm").x, 4, 1e-5);
  EXPECT_NEAR(Angle("arm"), 10, 1e-3);
}

TEST_F(SkeletonTest, MistakesAreNamed) {
  const std::pair<std::string, const char*> CASES[] = {
      {R"("bones": {"toe": {"parent": "foot"}})", "bones: toe: unknown bone \"foot\""},
      {R"("slots": {"hat": "hip"})", "slots: hat: no skin has the attachment"},
      {R"("animations": {"a": {"duration": 1, "bones": {"arm": {"spin": 1}}}})",
       "a: bones: arm: unknown field \"spin\""},
      {R"("animations": {"a": {"duration": 1, "bones": {"arm": {"x": [[2, 0]]}}}})", "x: the keys' times"},
      {R"("animations": {"a": {"duration": 1, "slots": {"hand": {"show": [[0, "claw"]]}}}})", "\"claw\""},
  };
  for (const auto& [fields, message] : CASES) {
    // The length of the fields serves as the suffix, so two cases of equal length would share an
    // address.
    const std::string address = "rigs/bad" + std::to_string(fields.size());
    AddAsset(address, "skeleton", R"({"extends": "rigs/rig", )" + fields + "}");
    EXPECT_THAT([&] { LoadAsset<SkeletonData>(address); }, ::testing::ThrowsMessage<ContentError>(HasSubstr(message)));
  }
  EXPECT_THROW(renderer.Play("fly"), ContentError);
  EXPECT_THROW(Rig().SetSkin("gold"), ContentError);
}

}  // namespace
}  // namespace engine::test
