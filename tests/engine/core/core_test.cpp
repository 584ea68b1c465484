/*
 * Pins down the order in which an event calls its listeners and a touch changes phase, and the
 * values of the seeded generator, the hash and the noise. The tests build what they need
 * themselves and share no state.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/core/event.h"
#include "engine/core/hash.h"
#include "engine/core/input.h"
#include "engine/core/random.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

struct Listener : Tracked {
  explicit Listener(std::string& heard, char name) : heard(heard), name(name) {}
  void Hear() { heard += name; }
  void Shout() { heard += '!'; }

  std::string& heard;
  char name;
};

TEST(Event, RunsTheListAsItStoodAndSkipsDeadTargets) {
  std::string heard;
  Listener a(heard, 'a'), b(heard, 'b'), late(heard, 'z');
  auto doomed = std::make_unique<Listener>(heard, 'd');
  Event<> event;
  // Runs first and changes the list while it is being raised. That raise still calls Hear on a and
  // b, passes over the destroyed listener and leaves the added one for later, giving "ab!"; the
  // second raise calls Shout and then late, giving "!z".
  event.Add(&a, [&] {
    event.RemoveAll(&a);
    event.Remove(&b, &Listener::Hear);
    event.Add(&late, &Listener::Hear);
    doomed.reset();
  });
  event.Add(&a, &Listener::Hear);
  event.Add(doomed.get(), &Listener::Hear);
  event.Add(&b, &Listener::Hear);
  event.Add(&b, &Listener::Shout);

  event.Raise();
  event.Raise();
  EXPECT_EQ(heard, "ab!!z");
}

TEST(Input, ATapShorterThanAFrameIsSeenToBeginAndThenToEnd) {
  using enum Touch::Phase;
  Input input;
  // Both taps are over before the first frame begins, so their four phases must queue up and come
  // out one a frame. The last two of the six frames show no touch.
  for (float x : {0.25f, 0.75f}) {
    input.ReportTouchDown(0, {x, 0});
    input.ReportTouchUp(0);
  }
  std::vector<std::pair<Touch::Phase, float>> seen;
  for (int frame = 0; frame < 6; ++frame) {
    input.BeginFrame();
    for (const Touch& touch : input.Touches()) seen.emplace_back(touch.phase, touch.position.x);
  }
  EXPECT_THAT(seen, ElementsAre(std::pair(Began, 0.25f), std::pair(Ended, 0.25f), std::pair(Began, 0.75f),
                                std::pair(Ended, 0.75f)));
}

TEST(Random, MatchesTheReferenceAndExcludesTheUpperBound) {
  RandomGenerator random(0);
  EXPECT_EQ(random.Bits(), 0xe220a8397b1dcdafu);
  EXPECT_EQ(Hash("foobar"), static_cast<int>(0xbf9cf968));
  std::set<int> drawn;
  // The seed is fixed, so these hundred draws are the same in each run.
  for (int i = 0; i < 100; ++i) drawn.insert(random.Range(-1, 2));
  EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));
}

TEST(Random, NoiseIsSmoothAndUsesItsRange) {
  std::set<float> values;
  for (float x = -20; x < 20; x += 0.01f) {
    values.insert(PerlinNoise(x, 3.4f));
    EXPECT_NEAR(PerlinNoise(x, 3.4f), PerlinNoise(x + 0.01f, 3.4f), 0.02);
  }
  // The set is sorted, so its two ends are the lowest and the highest noise seen.
  EXPECT_LT(*values.begin(), 0.3);
  EXPECT_GT(*values.rbegin(), 0.7);
}

}  // namespace
}  // namespace engine
