/*
 * Plays synthesised clips through the engine and checks how long they last and how loud they come
 * out. Tone builds the bytes of a sound, Clip stores them as an in-memory asset and loads it, and
 * the fixture's one source plays it. The tests move time on with Wait and Frames, so they have to
 * step the engine before they measure. Loudness steps it too, and those frames count towards a
 * clip's length.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

constexpr int STEP = 2500;

/// A square wave as a WAV file, which the decoder reads like Ogg. With `steps`, its second N is N + 1 times louder.
std::string Tone(float seconds, bool steps = false) {
  constexpr unsigned RATE = 8000;
  const auto samples = static_cast<unsigned>(seconds * RATE);
  std::string file;
  const auto put = [&](unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i));
  };
  file += "RIFF", put(36 + 2 * samples, 4), file += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(RATE, 4), put(2 * RATE, 4), put(2, 2), put(16, 2);
  file += "data", put(2 * samples, 4);
  for (unsigned i = 0; i < samples; ++i) {
    // A sample holds 32767 at most, so a stepped tone may last 13 seconds: 2500 * 13 is 32500.
    const int level = steps ? STEP * static_cast<int>(i / RATE + 1) : 4000;
    // The sign flips after 20 samples, which at 8000 a second gives 200 periods a second. A
    // negative level turned unsigned keeps its two's complement, whose low two bytes are the
    // sample.
    put(i / 20 % 2 ? level : -level, 2);
  }
  return file;
}

class AudioTest : public EngineTest {
 protected:
  AudioTest()
      : EngineTest(R"({"mixer": {"groups": {"sfx": "master"},
                                 "snapshots": {"loud": {}, "soft": {"sfx": 0.5}, "mute": {"master": 0}}}})") {}

  Asset<AudioClip> Clip(const std::string& name, std::string bytes) {
    Use<Assets>().InMemory("sounds").Add({name, "sound", name}, std::move(bytes));
    return LoadAsset<AudioClip>("sounds/" + name);
  }
  float Loudness() {
    Frames(3);
    // Throws away the peak gathered so far, so that what played before a change does not count.
    Use<Audio>().TakePeak();
    Frames(2);
    return Use<Audio>().TakePeak();
  }

  AudioSource& source = SceneObject::Create("speaker").AddComponent<AudioSource>();
};

TEST_F(AudioTest, ShortAndStreamedClipsLastTheirLengthOverThePitchWithOrWithoutADevice) {
  for (bool device : {false, true}) {
    ASSERT_TRUE(!device || Use<Audio>().OpenLoopback());
    for (float length : {1.0f, 12.0f}) {
      source.clip = Clip("tone" + std::to_string(length), Tone(length));
      source.pitch = 2;
      source.Play();
      source.Pause();
      // Pausing must stop the clip's clock: at pitch 2 the one-second clip lasts 0.5 s and would
      // otherwise end within this wait.
      Wait(1);
      source.UnPause();
      Wait(length / 2 - 0.1);
      EXPECT_TRUE(source.IsPlaying()) << device << " " << length;
      Wait(0.2);
      EXPECT_FALSE(source.IsPlaying()) << device << " " << length;
    }
  }
}

TEST_F(AudioTest, SnapshotsScaleGroupsOverTimeAndOneShotsAddUp) {
  ASSERT_TRUE(Use<Audio>().OpenLoopback());
  Mixer& mixer = Use<Mixer>();
  source.output = mixer.Group("sfx");
  const Asset<AudioClip> tone = Clip("tone", Tone(5));
  source.PlayOneShot(tone);
  source.PlayOneShot(tone, 0.5f);
  const float full = Loudness();
  // One tone peaks at 4000 / 32768 = 0.12 and one and a half at 0.18, so passing 0.15 takes both
  // shots.
  ASSERT_GT(full, 0.15);

  mixer.TransitionTo(mixer.Snapshot("soft"), 1);
  Wait(0.5);
  EXPECT_NEAR(mixer.Gain(source.output), 0.75, 1e-4);
  Wait(0.5);
  EXPECT_NEAR(Loudness(), full / 2, 0.01);
  mixer.TransitionTo(mixer.Snapshot("mute"), 0);
  EXPECT_LT(Loudness(), 0.001);
  source.Object().Destroy();
  // The gain is back up, so silence now has to come from the destroyed source and not from the
  // mixer.
  mixer.TransitionTo(mixer.Snapshot("loud"), 0);
  EXPECT_LT(Loudness(), 0.001);
}

TEST_F(AudioTest, AStreamedClipPlaysInOrderAndLoopsFromItsStartHoweverOftenItIsRestarted) {
  ASSERT_TRUE(Use<Audio>().OpenLoopback());
  constexpr int SECONDS = 11;
  source.clip = Clip("steps", Tone(SECONDS, true));
  source.loop = true;
  // Each start drops the stream before, while it is being decoded ahead.
  for (int i = 0; i < 20; ++i) source.Play();
  for (int second = 0; second < 2 * SECONDS; ++second) {
    Wait(0.4);
    // Second 10 has level 11 and second 11 wraps to level 1. Neighbouring levels differ by STEP /
    // 32768, so a tolerance of a third of that tells them apart.
    const float level = STEP * static_cast<float>(second % SECONDS + 1) / 32768;
    EXPECT_NEAR(Loudness(), level, STEP / 3.0f / 32768) << second;
    Wait(0.5);
  }
  source.loop = false;
  Wait(SECONDS + 1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_LT(Loudness(), 0.001);
}

TEST_F(AudioTest, ADamagedClipIsNamed) {
  source.clip = Clip("broken", "this is no sound");
  // Clip stands outside the lambda, so loading has already passed and the error comes from Play.
  EXPECT_THAT([&] { source.Play(); }, ::testing::ThrowsMessage<ContentError>(::testing::HasSubstr("sounds/broken")));
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine::test
