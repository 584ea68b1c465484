#pragma once

#include <cstdint>

#include "engine/core/services.h"

namespace engine {

/// A uniform generator that gives the same numbers for the same seed on every machine. Not for secrets.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed) : state(seed) {}

  void Seed(std::uint64_t seed) { state = seed; }
  std::uint64_t Bits();
  /// 0 to 1, both included.
  float Value();
  /// Both ends included.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  /// The upper bound is excluded; an empty range gives `min`.
  int Range(int min, int max);
  /// An element of a list that is not empty.
  template <class List>
  auto& Pick(List& list) {
    return list.at(Range(0, static_cast<int>(list.size())));
  }

 private:
  std::uint64_t state;
};

/// The game's generator.
inline RandomGenerator& Random() {
  return Use<RandomGenerator>();
}

/// Smooth 2D gradient noise, 0 to 1, and 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

}  // namespace engine
