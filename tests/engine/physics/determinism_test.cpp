#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

/// Folds every bit of each number into one value (FNV-1a), so that the last bit of any of them changes it.
class Fingerprint {
 public:
  void Add(std::uint64_t bits) {
    for (int byte = 0; byte < 8; ++byte) {
      value = (value ^ ((bits >> (8 * byte)) & 0xff)) * 0x100000001b3;
    }
  }
  void Add(float number) { Add(std::uint64_t{std::bit_cast<std::uint32_t>(number)}); }

  std::uint64_t value = 0xcbf29ce484222325;
};

// A flail dropped onto uneven ground, a stack of crates that it knocks over and balls that roll down the slope: joints,
// contacts between every kind of shape, sleeping and waking.
constexpr std::string_view YARD = R"([
  {"name": "Ground", "components": {"EdgeCollider": {
    "paths": [[[-30, 6], [-30, 0], [-8, 0], [-3, 1], [2, -0.5], [8, 0], [8, -12]], [[11, -12], [11, 1], [30, 1]]]}}},
  {"name": "Handle", "position": [1, 9], "rotation": 25,
   "components": {"Body": {}, "BoxCollider": {"size": [2, 0.5]}}},
  {"name": "Head", "position": [2.8, 9.8], "rotation": 25,
   "components": {"Body": {}, "BoxCollider": {"size": [2, 0.5], "offset": [1, 0]},
                  "HingeJoint": {"connectedBody": "#Handle", "connectedAnchor": [1, 0], "limits": [-60, 60]}}},
  {"name": "Crate1", "position": [4, 0.6], "components": {"Body": {}, "BoxCollider": {"size": [1, 1]}}},
  {"name": "Crate2", "position": [4.1, 1.7], "components": {"Body": {}, "BoxCollider": {"size": [1, 1]}}},
  {"name": "Crate3", "position": [3.9, 2.8], "rotation": 10, "components": {"Body": {}, "BoxCollider": {"size": [1, 1]}}},
  {"name": "Ball1", "position": [-6, 4], "components": {"Body": {}, "CircleCollider": {"radius": 0.4}}},
  {"name": "Ball2", "position": [-5.2, 6], "components": {"Body": {}, "CircleCollider": {"radius": 0.6}}}
])";
constexpr const char* BODIES[] = {"Handle", "Head", "Crate1", "Crate2", "Crate3", "Ball1", "Ball2"};

/// The number that this engine gives, on Debian 12's GCC and clang and its physics library. A change here means that
/// the same seed no longer gives the same run on every machine: find what moved before taking the new number.
constexpr std::uint64_t EXPECTED = 0x147438db743bd15d;

class DeterminismTest : public EngineTest {};

TEST_F(DeterminismTest, TheYardEndsBitForBitWhereItAlwaysHas) {
  LoadScene(YARD);
  Fingerprint fingerprint;
  std::string last;
  for (int frame = 0; frame < 300; ++frame) {
    // Uneven frames, as a real display gives them, so that the fixed step and its catching up are both in play.
    Frames(1, frame % 3 == 0 ? 0.031 : 0.0165);
    last.clear();
    for (const char* name : BODIES) {
      const Transform& at = Named(name).GetTransform();
      fingerprint.Add(at.Position().x);
      fingerprint.Add(at.Position().y);
      fingerprint.Add(at.Rotation());
      last += fmt::format(" {} {} {} {}", name, at.Position().x, at.Position().y, at.Rotation());
    }
  }
  // The generator and the easing curves are ours, but lean on the C library's mathematics.
  RandomGenerator random(20261229);
  for (int draw = 0; draw < 64; ++draw) fingerprint.Add(random.Bits());
  for (int draw = 0; draw < 64; ++draw) fingerprint.Add(random.Range(-3.0f, 7.0f));
  for (int ease = 0; ease <= static_cast<int>(Ease::InOutElastic); ++ease) {
    for (float t = 0; t <= 1; t += 0.0625f) fingerprint.Add(Eased(static_cast<Ease>(ease), t));
  }
  fingerprint.Add(PerlinNoise(3.7f, -12.25f));

  EXPECT_EQ(fmt::format("{:#018x}", fingerprint.value), fmt::format("{:#018x}", EXPECTED))
      << "where the bodies came to rest:" << last;
}

}  // namespace
}  // namespace engine::test
