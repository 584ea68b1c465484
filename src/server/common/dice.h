#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace server {

/// The seedable generator behind every draw that is part of the game. Secrets never come from here.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : generator(seed) {}

  /// Both ends included.
  std::int64_t Between(std::int64_t min, std::int64_t max) {
    return std::uniform_int_distribution(min, max)(generator);
  }

  /// `choices` must not be empty.
  template <typename T>
  const T& Pick(const std::vector<T>& choices) {
    return choices[Between(0, std::ssize(choices) - 1)];
  }

  /// An index, each as likely as its weight.
  std::size_t Weighted(const std::vector<double>& weights) {
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(generator);
  }

 private:
  std::mt19937_64 generator;
};

}  // namespace server
