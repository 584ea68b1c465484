/*
 * Hurts, burns, kills and revives a running body and checks which parts are left, which pictures
 * show and where the pieces come to rest. The body has two sides that must agree: the bone
 * transforms held by the Ragdoll, and the skeleton that draws the art. Tests drive the runner
 * directly or by scenario text through Play, and most call StartRun first, because an idle runner
 * takes no harm. A revive is Initialize with the same character, followed by StartRun.
 */
#include "engine/physics/body.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "runner/body/ragdoll.h"
#include "runner/track_test.h"

namespace TarvelonRunner::test {
namespace {

using engine::Vec2;
using Slot = int (Ragdoll::*)() const;

// Looks at one body from both sides. ProxyOf and ArtOf give world positions and can be compared
// with each other, while Shows asks whether a slot has a picture at the moment.
class BodyTest : public TrackTest {
 protected:
  Ragdoll& GetRagdoll() { return runner->Object().Require<Ragdoll>(); }
  bool Shows(Slot slot) {
    const engine::Skeleton& skeleton = runner->Object().Require<engine::SkeletonRenderer>().GetSkeleton();
    // A Slot is a pointer to a Ragdoll getter, so the index is looked up on the current Ragdoll at
    // each call.
    return skeleton.GetAttachment((GetRagdoll().*slot)()) != nullptr;
  }
  Vec2 ProxyOf(std::string_view bone) { return GetRagdoll().GetBoneTransform(bone).Position().XY(); }
  Vec2 ArtOf(std::string_view bone) {
    engine::Skeleton& skeleton = runner->Object().Require<engine::SkeletonRenderer>().GetSkeleton();
    // The skeleton's poses are relative to the runner, so they have to go through its transform
    // before they compare with ProxyOf.
    return runner->GetTransform().ToWorld(skeleton.WorldPose(skeleton.BoneIndex(bone)).origin);
  }
};

TEST_F(BodyTest, EachLossGivesItsBodyStateOrDeath) {
  // Counts are out of nine parts and fit a loss that takes along what hangs from it: the lower
  // torso goes with both legs, 9 - 3 = 6, and the upper torso with the head's two parts and both
  // arms, 9 - 5 = 4. A leg state names the leg that is left, so losing LEFT_LEG gives
  // RIGHT_LEG_STATE.
  const struct {
    std::vector<std::string> losses;
    int partsLeft;
    const char* bodyState;
    bool dies = false;
  } cases[] = {
      {{"UPPER_HEAD"}, 8, "NORMAL_STATE"},
      {{"LOWER_HEAD"}, 7, "NORMAL_STATE", true},
      {{"UPPER_TORSO"}, 4, "NORMAL_STATE", true},
      {{"MID_TORSO"}, 5, "NORMAL_STATE", true},
      {{"LOWER_TORSO"}, 6, "CREEPING_STATE"},
      {{"LEFT_ARM"}, 8, "NORMAL_STATE"},
      {{"RIGHT_ARM", "LOWER_TORSO"}, 5, "CREEPING_STATE"},
      {{"LEFT_ARM", "RIGHT_ARM", "LOWER_TORSO"}, 4, "CREEPING_NO_ARMS_STATE"},
      {{"LEFT_LEG"}, 8, "RIGHT_LEG_STATE"},
      {{"RIGHT_LEG"}, 8, "LEFT_LEG_STATE"},
      {{"RIGHT_LEG", "LEFT_LEG"}, 7, "NO_LEGS_STATE"},
  };
  for (const auto& [losses, partsLeft, bodyState, dies] : cases) {
    SCOPED_TRACE(testing::PrintToString(losses));
    StartRun();
    // 100 is a part's whole health, so one hit takes it off.
    for (const std::string& part : losses) Play("hurt " + part + " 100");
    Play(fmt::format("wait 1\nexpect parts == {}\nexpect bodyState == {}", partsLeft, bodyState));
    EXPECT_EQ(runner->IsDead(), dies);
    const float x = Position().x;
    // With the second waited above this makes about two, which stays within the three that a body
    // without its lower torso has left to live.
    driver.Wait(1);
    EXPECT_TRUE(dies || Position().x > x + 5) << "every gait gets along";
  }
}

TEST_F(BodyTest, DamageAddsUpAndSparesAnIdleRunner) {
  BuildTrack();
  // Before the start even ten times a part's health does nothing, and the calls say so by
  // returning false.
  EXPECT_FALSE(runner->HurtBodyPart(BodyParts::LEFT_ARM, 1000));
  EXPECT_FALSE(runner->BurnBodyPartWith(BodyParts::LEFT_ARM, BurnTypes::FIRE));
  EXPECT_FALSE(runner->Kill());

  runner->StartRun();
  // The result tells whether this hit took the part off, not whether it did damage: 99 returns
  // false, yet the 1 after it completes the 100 and returns true. Once the arm is gone, further
  // hits and burns return false.
  EXPECT_FALSE(runner->HurtBodyPart(BodyParts::LEFT_ARM, 99));
  EXPECT_TRUE(runner->HurtBodyPart(BodyParts::LEFT_ARM, 1));
  EXPECT_FALSE(runner->HurtBodyPart(BodyParts::LEFT_ARM, 100));
  EXPECT_FALSE(runner->BurnBodyPartWith(BodyParts::LEFT_ARM, BurnTypes::FIRE));
}

TEST_F(BodyTest, WithoutTheLowerTorsoLifeLastsThreeSecondsAgainAfterARevive) {
  StartRun();
  // The second pass proves that the countdown begins afresh: alive at 2.9 seconds and dead by 3.1
  // in both lives.
  for (int life = 0; life < 2; ++life) {
    Play(
        "hurt LOWER_TORSO 100\nwait 2.9\nexpect movementState != DEAD_STATE\nwait 0.2\n"
        "expect movementState == DEAD_STATE\nwait 2");
    // Has to be read before Initialize, which puts the body together again; the runner is expected
    // to stand up at the x where its head lay, at floor height.
    const Vec2 head = ProxyOf("head_lower");
    runner->Initialize(runner->GetCharacter());
    Play("wait 0.5\nexpect parts == 9\nexpect bodyState == NORMAL_STATE\nexpect movementState == IDLE_STATE");
    EXPECT_NEAR(Position().x, head.x, 0.1);
    EXPECT_NEAR(Position().y, 0, 0.1);
    // Needed for the next pass, as the revived runner is idle and could not be hurt.
    runner->StartRun();
  }
}

TEST_F(BodyTest, EachBurnBaresItsBonesAndEatsAwayAtThePart) {
  using R = Ragdoll;
  // Read with at(): GCC's undefined-behaviour checker misreads an index into a plain array of member pointers.
  const std::array<std::pair<Slot, Slot>, BodyParts::COUNT> skinAndBone = {
      {{&R::HeadUpperSkinSlot, &R::HeadUpperBoneSlot},
       {&R::HeadLowerSkinSlot, &R::HeadLowerBoneASlot},
       {&R::TorsoUpperSkinSlot, &R::TorsoUpperBoneSlot},
       {&R::TorsoMidSkinSlot, &R::TorsoMidBoneSlot},
       {&R::TorsoLowerSkinSlot, &R::TorsoLowerBoneSlot},
       {&R::LArmLowerSkinSlot, &R::LArmLowerBoneSlot},
       {&R::RArmLowerSkinSlot, &R::RArmLowerBoneSlot},
       {&R::LLegFeetSkinSlot, &R::LLegFeetBoneSlot},
       {&R::RLegFeetSkinSlot, &R::RLegFeetBoneSlot}}};
  // The part number is also the index into the table above, so its rows must keep the order of the
  // BodyParts constants.
  for (int part = 0; part < BodyParts::COUNT; ++part) {
    SCOPED_TRACE(part);
    StartRun();
    const auto [skin, bone] = skinAndBone.at(part);
    EXPECT_TRUE(Shows(skin) && !Shows(bone));
    // Leaves 1 of 100, so the part is still on and a little burning is enough to take it within
    // the two seconds below.
    runner->HurtBodyPart(part, 99);
    // Several times over, since any one burn may go out by chance.
    for (int i = 0; i < 4; ++i) runner->BurnBodyPartWith(part, BurnTypes::ACID);
    // Checked before a frame has passed: the burn itself swaps skin for bone, while the loss of
    // the part comes later.
    EXPECT_TRUE(!Shows(skin) && Shows(bone));
    EXPECT_TRUE(driver.WaitUntil([&] { return !runner->BodyPartsActive()[part]; }, 2));
  }
}

TEST_F(BodyTest, AFireSpreadsDownTheBodyButNotToWhatIsGone) {
  using R = Ragdoll;
  // The bared slots show how far one burn reaches. From the upper torso it takes the arms, the
  // lower torso and the legs but not the head; from the middle it leaves the arms and the upper
  // torso alone; from the lower head it takes the upper head too.
  const struct {
    std::vector<int> lost;
    int burnt;
    std::vector<Slot> bared;
    std::vector<Slot> spared;
  } cases[] = {
      {{}, BodyParts::LOWER_HEAD, {&R::HeadUpperBoneSlot, &R::HeadLowerBoneBSlot}, {&R::TorsoUpperBoneSlot}},
      {{},
       BodyParts::UPPER_TORSO,
       {&R::LArmLowerBoneSlot, &R::RArmUpperBoneSlot, &R::LLegFeetBoneSlot, &R::RLegFeetBoneSlot,
        &R::TorsoLowerBoneSlot},
       {&R::HeadLowerBoneASlot}},
      {{},
       BodyParts::MID_TORSO,
       {&R::TorsoMidBoneSlot, &R::LLegLowerBoneASlot, &R::RLegLowerBoneBSlot},
       {&R::LArmLowerBoneSlot, &R::TorsoUpperBoneSlot}},
      // A lost part is no longer there to burn, nor is the brain's skull once the top of the head is gone.
      {{BodyParts::LEFT_LEG}, BodyParts::LOWER_TORSO, {&R::RLegFeetBoneSlot}, {&R::LLegFeetBoneSlot}},
      {{BodyParts::UPPER_HEAD}, BodyParts::LOWER_HEAD, {&R::HeadLowerBoneASlot}, {&R::HeadUpperBoneSlot}},
  };
  for (const auto& [lost, burnt, bared, spared] : cases) {
    SCOPED_TRACE(burnt);
    StartRun();
    // Parts are lost before the fire is lit, since the fire picks what to burn at the moment it
    // starts.
    for (int part : lost) runner->HurtBodyPart(part, 100);
    // No frame runs between this and the checks, so they see what the call itself has done.
    EXPECT_TRUE(runner->BurnBodyPartWith(burnt, BurnTypes::FIRE));
    for (Slot slot : bared) EXPECT_TRUE(Shows(slot));
    for (Slot slot : spared) EXPECT_FALSE(Shows(slot));
  }
}

TEST_F(BodyTest, FlamesShowUntilTheyGoOutAndSurviveARebuild) {
  StartRun();
  for (int life = 0; life < 2; ++life) {
    Play("expect active:LeftArmFire == false\nburn LEFT_ARM fire\nexpect active:LeftArmFire == true");
    runner->StopBurningBodyPart(BodyParts::LEFT_ARM);
    // Lit again before the kill on purpose: the runner dies burning, and the first check of the
    // next pass shows that the rebuilt body starts without flames and can still catch fire.
    Play("expect active:LeftArmFire == false\nburn LEFT_ARM fire\nkill");
    runner->Initialize(runner->GetCharacter());
    runner->StartRun();
    driver.Wait(0.1);
  }
}

TEST_F(BodyTest, ACutLimbFliesOffWithItsArt) {
  StartRun();
  Play("hurt RIGHT_LEG 100\nwait 1");
  EXPECT_TRUE(Shows(&Ragdoll::RLegLowerCutSlot));
  // The runner has gone on for a second, so the foot lies more than 2 behind it.
  EXPECT_LT(ProxyOf("r_leg_feet").x, Position().x - 2);
  // The art has to follow the loose proxy to within 0.01, while the other foot's art stays with
  // the runner.
  EXPECT_LT((ArtOf("r_leg_feet") - ProxyOf("r_leg_feet")).Length(), 0.01);
  EXPECT_LT((ArtOf("l_leg_feet") - Position()).Length(), 2);
}

TEST_F(BodyTest, ADeadBodySettlesOnTheFloorInOnePiece) {
  RunAtTopSpeed();
  // Pairs of joints that must keep their distance; one that grows means that the body has been
  // pulled apart.
  const std::pair<const char*, const char*> limbs[] = {{"hip", "torso_lower"},
                                                       {"torso_upper", "head_lower"},
                                                       {"l_arm_upper", "l_arm_lower"},
                                                       {"r_leg_upper", "r_leg_lower"},
                                                       {"l_leg_lower", "l_leg_feet"}};
  const auto length = [&](auto limb) { return (ProxyOf(limb.first) - ProxyOf(limb.second)).Length(); };
  // Against a wall, in every phase of the stride, at a low frame rate too.
  for (int wall = 30; wall < 38; ++wall) {
    SCOPED_TRACE(wall);
    // Odd walls run at 30 frames a second and even ones at 60, so moving the wall by 1 changes the
    // frame rate as well as the point of the stride.
    driver.options.fps = wall % 2 ? 30 : 60;
    StartRun(fmt::format("[[[-50, 0], [{0}, 0], [{0}, 9], [90, 9]]]", wall));
    std::vector<float> lengths;
    // Measured on the body as it starts, before the crash, for comparison with the one lying down.
    for (const auto& limb : limbs) lengths.push_back(length(limb));
    Play("wait-until movementState == DEAD_STATE 3\nwait 5");
    const Vec2 head = ProxyOf("head_lower");
    driver.Wait(0.5);
    // Five seconds after death the head may move no more than 0.03 in half a second, which tells a
    // body at rest from one that still twitches or slides.
    EXPECT_LT((ProxyOf("head_lower") - head).Length(), 0.03);
    for (size_t i = 0; i < lengths.size(); ++i) {
      const Vec2 end = ProxyOf(limbs[i].second);
      EXPECT_NEAR(length(limbs[i]), lengths[i], 0.08) << limbs[i].second;
      // On the floor, not piled up or thrown high, and on the near side of the wall.
      EXPECT_TRUE(end.y > 0 && end.y < 2 && end.x < wall) << limbs[i].second << " at " << end.x << ", " << end.y;
    }
  }
}

TEST_F(BodyTest, WhatTrailsInTheWindFallsOntoTheFloorNotThroughIt) {
  const std::pair<const char*, const char*> worn[] = {{"redhead", "hair"}, {"bunny", "crest"}, {"idino", "tail"}};
  RunAtTopSpeed();
  for (const auto& [handle, part] : worn) {
    SCOPED_TRACE(fmt::format("{}'s {}", handle, part));
    // The track is built first, because Initialize then gives its runner the character to be
    // tested.
    BuildTrack("[[[-50, 0], [33, 0], [33, 9], [90, 9]]]");
    runner->Initialize(Tarvelon::Game()->Characters().at(engine::Hash(handle)));
    runner->StartRun();
    Play("wait-until movementState == DEAD_STATE 3\nwait 5");

    const engine::SkeletonData& data = *runner->Object().Require<engine::SkeletonRenderer>().Data();
    // The same name serves for the slot that holds the picture and for the bone that carries it.
    const engine::Attachment& picture = data.DefaultSkin()[data.FindSlot(part)].front();
    // The sprite's rectangle as placed on its bone; the proxy's transform below takes its corners
    // into the world.
    const engine::Rect drawn = picture.placement.Bounds(picture.sprite->WorldRect());
    const engine::Transform& proxy = GetRagdoll().GetBoneTransform(part);
    // The corners of its bounds stick out past the picture itself, and may go a little under.
    for (const Vec2 corner :
         {drawn.Min(), drawn.Max(), Vec2{drawn.Min().x, drawn.Max().y}, Vec2{drawn.Max().x, drawn.Min().y}}) {
      EXPECT_GT(proxy.ToWorld(corner).y, -0.3) << "the picture reaches under the floor";
    }
  }
}

}  // namespace
}  // namespace TarvelonRunner::test
