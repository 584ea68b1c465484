/*
 * Puts the catalog's characters on the real runner and checks that their skeletons load, animate,
 * run, bend no further than the ragdoll allows and keep their feet on the ground. BuildTrack has
 * to come first, since it makes the runner that Wear dresses and Shown looks at. The first two
 * tests swap every character onto one runner, so whatever one leaves behind meets the next.
 */
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "foundation/settings/character.h"
#include "foundation/settings/game.h"
#include "meta/missions/character_mission.h"
#include "runner/track_test.h"

namespace TarvelonRunner::test {
namespace {

using namespace engine;

/// The characters' skeletons, worn by the real runner.
class RigTest : public TrackTest {
 protected:
  void Wear(const std::string& handle) { runner->Initialize(Tarvelon::Game()->Characters().at(Hash(handle))); }
  SkeletonRenderer& Shown() { return runner->Object().Require<SkeletonRenderer>(); }
};

TEST_F(RigTest, EveryCharacterRunsAndHasWhatTheGameAsksOfIt) {
  BuildTrack();
  // A rig that no character wears is a character missing from the catalog.
  const std::filesystem::path rigs = std::filesystem::path(Use<Assets>().Directory()) / "characters/spines";
  for (const auto& file : std::filesystem::directory_iterator(rigs)) {
    if (file.path().extension() != Package::FILE_ENDING) continue;
    EXPECT_TRUE(Tarvelon::Game()->Characters().contains(Hash(file.path().stem().string()))) << file.path().stem();
  }
  // The counts run on through the whole loop, so the checks compare a reading from before with one
  // from after.
  const auto played = [this](const char* sound) { return scenario.Read(std::string("played:") + sound).AsInt(); };
  // What the character worn before drew with goes with it.
  std::weak_ptr<const SkeletonData> woreBefore;
  std::weak_ptr<const Sprite> pictureBefore;
  for (const auto& [hash, character] : Tarvelon::Game()->Characters()) {
    SCOPED_TRACE(character->Handler());
    const bool another = runner->GetCharacter() != character;
    const int changes = played("sounds/runner/change"), laughs = played("sounds/world/imp-laugh");
    Wear(character->Handler());
    // The bool counts as 0 or 1: one change sound for another character, none for the one already
    // worn.
    EXPECT_EQ(played("sounds/runner/change") - changes, another);
    // On the first pass both weak pointers are still empty, which counts as expired. Later they
    // point to the preceding character's data, which nothing may keep alive after the swap.
    EXPECT_TRUE(!another || (woreBefore.expired() && pictureBefore.expired()));
    const SkeletonData& data = *Shown().Data();
    woreBefore = Shown().Data();
    for (const auto& slot : data.DefaultSkin()) {
      for (const Attachment& attachment : slot) {
        if (attachment.sprite) pictureBefore = attachment.sprite;
      }
    }
    ASSERT_FALSE(pictureBefore.expired());
    EXPECT_THAT(data.address, testing::HasSubstr(character->Handler()));
    const std::string& ofMission = character->Mission().CharacterAnimationName();
    EXPECT_TRUE(ofMission.empty() || data.FindAnimation(ofMission)) << ofMission;

    const float start = Position().x;
    runner->StartRun();
    EXPECT_TRUE(driver.WaitUntil([&] { return Position().x > start + 5; }, 4));
    // Counted from before Wear, so satanin laughs once over dressing and setting off together, and
    // the others not at all.
    EXPECT_EQ(played("sounds/world/imp-laugh") - laughs, character->Handler() == "satanin");
  }
}

TEST_F(RigTest, NoAnimationBendsAJointFurtherThanTheRagdollCan) {
  BuildTrack();
  const Json ragdoll = Use<Assets>().ReadDocument("characters/rig/ragdoll", "fragment");
  const Json& limits = ragdoll["components"]["Ragdoll"]["bonesRotationList"];
  for (const auto& [hash, character] : Tarvelon::Game()->Characters()) {
    Wear(character->Handler());
    const SkeletonData& data = *Shown().Data();
    for (const auto& [name, animation] : data.animations) {
      for (const Animation::Channel& channel : animation->channels) {
        // The hip and the bones before it in the skeleton's order are left out.
        if (channel.kind != BONE_ROTATION || channel.target <= data.FindBone("hip")) continue;
        const std::string& bone = data.bones[channel.target].name;
        const Json* range = limits.Find(bone);
        for (float time = 0; time <= animation->duration; time += 0.02f) {
          const float degrees = channel.curve.At(time);
          // A bone that the ragdoll's list lacks fails too; the null check must come first, as the
          // limits are read through the pointer. Both limits are themselves allowed.
          ASSERT_TRUE(range && degrees >= range->Items()[0].AsFloat() && degrees <= range->Items()[1].AsFloat())
              << character->Handler() << ", " << name << ": " << bone << " turns to " << degrees;
        }
      }
    }
  }
}

TEST_F(RigTest, APlantedFootKeepsPaceWithTheGround) {
  BuildTrack();
  Skeleton& skeleton = Shown().GetSkeleton();
  const struct {
    const char* gait;
    const char* foot;
  } cases[] = {{"running-normal", "r_leg_feet"}, {"running-l-leg", "l_leg_feet"}, {"running-r-leg", "r_leg_feet"}};
  for (const auto& [gait, foot] : cases) {
    SCOPED_TRACE(gait);
    Shown().State().ClearTracks();
    Shown().State().SetAnimation(0, gait, true);
    const auto ankleAfter = [&, bone = skeleton.BoneIndex(foot)](float seconds) {
      Shown().Advance(seconds);
      return skeleton.WorldPose(bone).origin;
    };
    // The times add up, so these are the poses at 0.01 s and 0.06 s. At a speed of 12 the foot
    // goes back 0.6 in between; 0.525 to 0.675 passes.
    const Vec2 down = ankleAfter(0.01f), later = ankleAfter(0.05f);
    EXPECT_NEAR((down.x - later.x) / 0.05f, 12, 1.5) << "the speed at which a run starts";
    EXPECT_LT(std::max(down.y, later.y), 0.3) << "the heel may lift, but the toe stays down";
  }
}

TEST_F(RigTest, TheFanDancerFlourishesAfterAHeldJumpButNotAfterATap) {
  struct Counter : Tracked {
    void OnEvent(const std::string& name) { flourishes += name == "Mission"; }
    int flourishes = 0;
  } counter;
  BuildTrack();
  Wear("geisha");
  runner->animationEventsListeners.Add(&counter, &Counter::OnEvent);
  runner->StartRun();
  Play("wait 2\ntouch 0.5 0.5 0.08\nwait 2");
  EXPECT_EQ(counter.flourishes, 0);
  // The count is not reset: the tap left it at 0, so this longer touch alone makes the 1.
  Play("touch 0.5 0.5 0.4\nwait 2");
  EXPECT_EQ(counter.flourishes, 1);
}

}  // namespace
}  // namespace TarvelonRunner::test
