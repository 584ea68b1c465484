/*
 * Exercises the game's shared services on a booted game: slow motion, object pools, sound, input,
 * packaged assets and the queue for routines. The tests reach most services through Tarvelon, act
 * on them directly or by script, and let time pass with the driver before they look at the result.
 * Sounds are followed by the ids that Play returns, so several tests depend on the order in which
 * voices are asked for.
 */
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/hash.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "foundation/input/input_manager.h"
#include "foundation/packages/asset_package_store.h"
#include "foundation/pools/pools_manager.h"
#include "foundation/profile/player.h"
#include "foundation/profile/session.h"
#include "foundation/sound/audio_snapshots.h"
#include "foundation/sound/one_sound_emitter.h"
#include "foundation/sound/sound_dispatcher.h"
#include "foundation/sound/sound_emitter.h"
#include "foundation/time/time_manager.h"
#include "foundation/utils/coroutine_queue.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

using engine::SceneObject;
using engine::Time;

class ServicesTest : public GameTest {
 protected:
  // Booting here means that a test body can use the services from its first line.
  ServicesTest() { Boot(); }
  static SoundClip Music() { return engine::LoadAsset<engine::AudioClip>("music/menu"); }
};

TEST_F(ServicesTest, TheSmallestSlowMotionRequestWinsAndThePhysicsStepFollows) {
  TimeManager& chronos = *Tarvelon::Chronos();
  const SceneObject &a = SceneObject::Create("a"), &b = SceneObject::Create("b");
  // Half a second outlasts the longest transition used here, 0.2, so the scale read is the final
  // one.
  const auto settled = [&] {
    driver.Wait(0.5);
    return Time().TimeScale();
  };
  // Requests made before EnableSlowTime have no effect, so the scale stays at 1.
  chronos.SlowTime(0.1f, 0.1f, a);
  EXPECT_EQ(settled(), 1);

  chronos.EnableSlowTime();
  chronos.SlowTime(0.3f, 0.1f, a);
  // The same object asks for less slowing, and its earlier 0.3 still holds.
  chronos.SlowTime(0.9f, 0.1f, a);
  chronos.SlowTime(0.5f, 0.1f, b);
  EXPECT_EQ(settled(), 0.3f);
  // The step scales with time: 0.02 * 0.3 = 0.006.
  EXPECT_FLOAT_EQ(Time().FixedStep(), 0.006f);
  // One stop drops both requests of a, which leaves b's 0.5 as the smallest.
  chronos.StopSlowTime(0.1f, a);
  EXPECT_EQ(settled(), 0.5f);
  // Zero is a valid request and halts game time, yet the later stops must still bring it back to
  // 1.
  chronos.SlowTime(0, 0.2f, a);
  EXPECT_EQ(settled(), 0);
  chronos.StopSlowTime(0.1f, b);
  chronos.StopSlowTime(0.1f, a);
  EXPECT_EQ(settled(), 1);
  EXPECT_FLOAT_EQ(Time().FixedStep(), 0.02f);
}

TEST_F(ServicesTest, PoolsHandOutFirstInFirstOutAndSurviveUntilTheirReset) {
  PoolsManager& pools = *Tarvelon::Pools();
  constexpr int COIN = engine::Hash("Coin");
  // Asking an unknown pool for an instance gives null, while creating one without content throws.
  EXPECT_EQ(pools.GetInstance(engine::Hash("no such pool")), nullptr);
  EXPECT_THROW(pools.CreatePool(engine::Hash("no such pool")), engine::ContentError);

  std::vector<engine::Ref<SceneObject>> coins;
  // So many are taken that no spare coin is left waiting. A spare would stand ahead of the freed
  // coins in the queue and be handed out before them.
  for (int i = 0; i < 300; ++i) coins.push_back(pools.GetInstance(COIN));
  // The new parent and position are there to be undone: a coin that is handed out again must come
  // back at the origin without a parent.
  coins[7]->SetParent(&SceneObject::Create("purse"));
  coins[7]->GetTransform().SetPosition({5, 5});
  EXPECT_TRUE(pools.FreeInstance(*coins[7]));
  // A second free is refused, so a coin cannot stand in the queue twice and go to two users.
  EXPECT_FALSE(pools.FreeInstance(*coins[7]));
  EXPECT_FALSE(coins[7]->IsActive());
  pools.FreeInstance(*coins[3]);
  // Coin 7 was freed before coin 3, so it comes out first.
  EXPECT_EQ(coins[7], pools.GetInstance(COIN));
  EXPECT_EQ(coins[7]->GetTransform().Position(), engine::Vec3());
  EXPECT_EQ(coins[7]->Parent(), nullptr);
  EXPECT_EQ(coins[3], pools.GetInstance(COIN));

  pools.ResetToInitialState();
  driver.Frame();
  // The reset also takes back coins that were never freed.
  EXPECT_FALSE(coins[0]->IsActive());
  pools.RemovePool(COIN);
  driver.Frame();
  // Once the pool is removed, its objects are destroyed and a Ref to one reads as false.
  EXPECT_FALSE(coins[0]);
  // A reset also brings back a pool that was removed.
  pools.ResetToInitialState();
  EXPECT_TRUE(pools.IsPoolCreated(COIN));
}

TEST_F(ServicesTest, AFadeEndsWithItsVoiceAndNeverTouchesTheNextSound) {
  SoundEmitter& emitter = *Tarvelon::SoundEmitter();
  // A clip that holds nothing gets no voice.
  EXPECT_EQ(emitter.Play(SoundClip()), NO_SOUND);
  bool faded = false;
  const SoundId first = emitter.Play(Music());
  emitter.Fade(first, 0, 1, [&] { faded = true; });
  // This cuts the one-second fade short, and its callback must then stay silent for good.
  emitter.FreeAllSounds();
  // More than there are voices, so one of them has the voice that was fading.
  for (int i = 0; i < 40; ++i) emitter.Play(Music());
  // Longer than the fade would have lasted, so a leftover fade would have lowered a volume by now.
  driver.Wait(1.5);

  EXPECT_FALSE(faded || emitter.IsPlaying(first));
  for (const auto* source : emitter.Object().GetComponents<engine::AudioSource>()) EXPECT_EQ(source->volume, 1);
}

// A voice is looked at 0.5 and 1.2 seconds after its dispatcher is destroyed. A fade of 1 second
// is therefore still sounding at the first look and over at the second.
TEST_F(ServicesTest, ADispatchersVoicesFadeOutAndStopWhenItGoesUnlessItLetsThemPlayOn) {
  SoundEmitter& emitter = *Tarvelon::SoundEmitter();
  const struct {
    const char* fields;
    bool playingAfterHalf, playingAfterAll;
  } cases[] = {{R"("fadeDuration": 1)", true, false},
               {R"("fadeDuration": 0)", false, false},
               {R"("stopOnDestroy": false)", true, true}};
  int made = 0;
  for (const auto& [fields, playingAfterHalf, playingAfterAll] : cases) {
    SCOPED_TRACE(fields);
    // A new name for each case keeps its scene and its dispatcher apart from those of the cases
    // before.
    const std::string name = "dispatcher" + std::to_string(++made);
    const std::string scene = R"({"objects": [{"name": ")" + name +
                              R"(", "components": {"SoundDispatcher": {"clips": ["music/menu"], )" + fields + "}}}]}";
    engine::Use<engine::Assets>().InMemory("test").Add(
        {.name = name, .kind = "scene", .data = engine::Json::Parse(scene)});
    engine::Use<engine::World>().LoadScene("test/" + name);
    driver.Frame();
    // Voices are numbered in the order they are asked for.
    const SoundId before = emitter.Play(Music());
    emitter.Stop(before);
    driver.Find(name)->Require<SoundDispatcher>().DispatchSound(0);
    // The id is worked out, not returned: if the probe above got 12, the dispatched sound has 13.
    // No other sound may be asked for between the two.
    const SoundId dispatched = before + 1;
    ASSERT_TRUE(emitter.IsPlaying(dispatched));

    driver.Find(name)->Destroy();
    driver.Wait(0.5);
    EXPECT_EQ(emitter.IsPlaying(dispatched), playingAfterHalf);
    driver.Wait(0.7);
    EXPECT_EQ(emitter.IsPlaying(dispatched), playingAfterAll);
    // The last case leaves its voice playing, so it is stopped by hand.
    emitter.Stop(dispatched);
  }
}

TEST_F(ServicesTest, TheMusicDrawsANewTrackAtEachEndButKeepsItsTrackThroughARun) {
  Play("wait-until tappable:menu_main_playButton == true");
  engine::AudioSource& music = driver.Find("Music")->Require<engine::AudioSource>();
  // Stopping the source stands for the end of a track, and one frame later music must be playing
  // again. With two equally likely tracks, hearing just one of them over 24 ends would be a chance
  // of about one in eight million.
  const auto tracksOverEnds = [&] {
    std::set<std::string> heard;
    for (int end = 0; end < 24; ++end) {
      music.Stop();
      driver.Frame();
      EXPECT_TRUE(music.IsPlaying());
      heard.insert(music.clip->Address());
    }
    return heard;
  };
  EXPECT_EQ(tracksOverEnds().size(), 2u);
  Tarvelon::Player()->SetRunningTutorialDone(true);
  Play("tap menu_main_playButton\nwait 1");
  // Without a run under way, the count below would be checking the menu's music.
  ASSERT_TRUE(Tarvelon::Session()->isRunning);
  EXPECT_EQ(tracksOverEnds().size(), 1u);
}

TEST_F(ServicesTest, AClipPlaysOnceThroughItsEmitterUntilItsVoiceIsFreed) {
  SoundEmitter& emitter = *Tarvelon::SoundEmitter();
  OneSoundEmitter& once = SceneObject::Create("once").AddComponent<OneSoundEmitter>();
  const SoundClip beat = engine::LoadAsset<engine::AudioClip>("sounds/ui/heartbeat");
  const SoundId first = once.Play(Music());
  const SoundId other = once.Play(beat);
  EXPECT_NE(other, first);
  // While the clip's voice lives, playing it again returns the same id instead of starting a
  // second voice.
  EXPECT_EQ(once.Play(Music()), first);

  emitter.Stop(first);
  // Frames pass after the stop so that the emitter can free the voice. Until then the clip still
  // counts as played.
  driver.Frame();
  driver.Frame();
  EXPECT_FALSE(emitter.IsPlaying(first));
  // Losing the first clip's voice leaves the entry of the other clip alone.
  EXPECT_EQ(once.Play(beat), other);
  const SoundId second = once.Play(Music());
  EXPECT_NE(second, first);
  EXPECT_TRUE(emitter.IsPlaying(second));
  EXPECT_EQ(once.Play(Music()), second);
}

// Volume is 1 up to a near distance and 0 from a far one, with squared distances between them. To
// the right these are 2 and 2 + 2 = 4, so at 3 the volume is (16 - 9) / (16 - 4) = 7/12. To the
// left they are 4 and 4 + 4 = 8, so at 6 it is (64 - 36) / (64 - 16) = 28/48. Vertically nothing
// is added to 1, so the sound cuts off there.
TEST_F(ServicesTest, ASpatialVoiceFadesWithTheSquaredDistanceInEachDirection) {
  SceneObject& speaker = SceneObject::Create("speaker");
  engine::Transform& listener = SceneObject::Create("listener").GetTransform();
  Sound sound(speaker.AddComponent<engine::AudioSource>());
  sound.Setup(Music(), {}, {&speaker.GetTransform(), {2, 1, 4, 1}, {2, 0, 4, 0}});
  const std::pair<engine::Vec2, float> CASES[] = {{{0, 0}, 1},  {{3, 0}, 7 / 12.0f},   {{4.1f, 0}, 0},
                                                  {{-3, 0}, 1}, {{-6, 0}, 28 / 48.0f}, {{0, -1.1f}, 0}};
  for (const auto& [position, volume] : CASES) {
    listener.SetPosition(position);
    sound.Update(&listener, 0);
    EXPECT_NEAR(sound.Source().volume, volume, 1e-4) << position.x;
  }
}

// The arm wound must stay silent, which shows that the beat belongs to the deadly wound and not to
// wounds as such.
TEST_F(ServicesTest, TheRunnersHeartBeatsOnceWhenAWoundWillKillIt) {
  Play(
      "wait-until tappable:menu_main_playButton == true\n wait 0.5\n tap menu_main_playButton\n"
      "wait-until distance >= 2\n hurt LEFT_ARM 100\n wait 0.5\n expect played:sounds/ui/heartbeat == 0\n"
      "hurt LOWER_TORSO 100\n wait 3.5\n expect movementState == DEAD_STATE\n expect played:sounds/ui/heartbeat == 1");
}

TEST_F(ServicesTest, MutingIsKeptAcrossARestartOnlyWhenAsked) {
  Play("wait 2\nexpect loudness > 0.02");
  // The false keeps this mute out of the saved state, so it must be gone after the restart. The
  // true passed to ToggleOnOff further down has the opposite effect.
  Tarvelon::Audio()->TurnOff(0, false);
  Play("wait 0.2\nremember before loudness\nwait 1\nexpect loudness < 0.001\nrestart");
  Boot();
  EXPECT_FALSE(Tarvelon::Audio()->Muted());
  Tarvelon::Audio()->ToggleOnOff(1, true);
  Play("restart");
  Boot();
  Play("expect loudness < 0.001");
}

// The touch is recorded even while input is disabled, and the gate only hides it from readers.
// Opening the gate soon enough therefore still shows it, and half a second later it has expired.
TEST_F(ServicesTest, ATapCountsForAMomentAndOnlyWhileTheGateIsOpen) {
  InputManager& input = *Tarvelon::Input();
  input.SetInputEnabled(false);
  Play("touch 0.4 0.4 0");
  EXPECT_FALSE(input.JustTouched());
  input.SetInputEnabled(true);
  EXPECT_TRUE(input.JustTouched());
  driver.Wait(0.5);
  EXPECT_FALSE(input.JustTouched() || input.IsTouching());
}

TEST_F(ServicesTest, TheStoreFindsAssetsOfSheetsAndGivesNothingForWhatIsMissing) {
  using Store = AssetPackageStore;
  EXPECT_TRUE(Store::LoadAsset<engine::AudioClip>("music", "menu"));
  EXPECT_FALSE(Store::LoadAsset<engine::AudioClip>("music", "silence"));
  EXPECT_FALSE(Store::LoadAsset<engine::AudioClip>("muzak", "menu"));
  // The asset exists but is an audio clip, so asking for it as text finds nothing.
  EXPECT_FALSE(Store::LoadAsset<engine::TextAsset>("music", "menu"));
  EXPECT_TRUE(Store::Contains("ui", "coin"));

  // A name that several sheets hold is found in the first of them.
  EXPECT_EQ(Store::LoadAllSubAssetPath<engine::Sprite>("ui").at("sound-on"), "kit");
  EXPECT_EQ(Store::LoadAllSubAssetPath<engine::Sprite>("missionobjects").at("prop"), "fan-1");
  EXPECT_TRUE(Store::LoadAllSubAssetPath<engine::Sprite>("muzak").empty());
}

// Waits, then appends its letter, so the text shows the order in which chores end. The text must
// outlive the routine, which keeps just a pointer to it.
engine::Routine Chore(std::string* done, char name, float seconds) {
  co_await engine::Seconds{seconds};
  *done += name;
}

// With two at a time, a and b start together. When b ends at 0.4, c takes its place until 0.5 and
// d until 0.6, and a ends at 1.0, which gives "bcda". Without a limit it would be "cdba", and one
// at a time "abcd".
TEST_F(ServicesTest, AQueueRunsOnlySoManyRoutinesAtOnce) {
  engine::Transform& owner = SceneObject::Create("owner").GetTransform();
  CoroutineQueue queue(2, [&](engine::Routine routine) { return owner.StartRoutine(std::move(routine)); });
  std::string done;
  for (auto [name, seconds] : {std::pair('a', 1.0f), {'b', 0.4f}, {'c', 0.1f}, {'d', 0.1f}}) {
    queue.Run(Chore(&done, name, seconds));
  }
  driver.Wait(1.1);
  EXPECT_EQ(done, "bcda");
  EXPECT_EQ(queue.NumActive(), 0u);
}

}  // namespace
}  // namespace TarvelonRunner::test
