/*
 * Produces repeatable random numbers and gradient noise from the same bit mixing. The generator
 * advances one 64-bit state with each draw, so results depend on the seed and on the order of the
 * draws. The noise hashes grid coordinates instead and leaves that state alone.
 */
#include "engine/core/random.h"

#include "engine/core/math.h"

namespace engine {
namespace {

// The finaliser of SplitMix64.
std::uint64_t Scramble(std::uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9u;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebu;
  return bits ^ (bits >> 31);
}

// Being odd, this step takes the state through all 2^64 values before one repeats.
constexpr std::uint64_t GOLDEN_RATIO = 0x9e3779b97f4a7c15u;

Vec2 GradientAt(float x, float y) {
  constexpr Vec2 GRADIENTS[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const auto column = static_cast<std::uint64_t>(std::llround(x));
  const auto row = static_cast<std::uint64_t>(std::llround(y));
  // The column is scrambled before the row is added, so that swapping the two, as in (1, 2) and
  // (2, 1), does not give the same sum.
  return GRADIENTS[Scramble(Scramble(column + GOLDEN_RATIO) + row) % 8];
}

float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

std::uint64_t RandomGenerator::Bits() {
  return Scramble(state += GOLDEN_RATIO);
}

float RandomGenerator::Value() {
  // A float holds 24 bits exactly, so the division can give both 0 and 1.
  constexpr std::uint32_t LARGEST = (1u << 24) - 1;
  return static_cast<float>(Bits() & LARGEST) / LARGEST;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // The difference is taken in 64 bits because it can exceed an int: from -2000000000 to
  // 2000000000 it is 4000000000.
  const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Bits() % span));
}

float PerlinNoise(float x, float y) {
  const Vec2 cell{std::floor(x), std::floor(y)};
  const Vec2 inside = Vec2{x, y} - cell;
  const auto corner = [&](float dx, float dy) {
    return Dot(GradientAt(cell.x + dx, cell.y + dy), inside - Vec2{dx, dy});
  };
  // The fade curve is flat at 0 and 1, so neighbouring cells join without a crease.
  const float across = Fade(inside.x);
  const float value =
      Lerp(Lerp(corner(0, 0), corner(1, 0), across), Lerp(corner(0, 1), corner(1, 1), across), Fade(inside.y));
  return Clamp01(0.5f + value / 2);
}

}  // namespace engine
