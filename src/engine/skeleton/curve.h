#pragma once

#include <optional>
#include <vector>

#include "engine/tween/ease.h"

namespace engine {

class Json;

/// One number over the time of an animation.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    /// How the curve gets here from the key before. Without one it is a smooth line that does not overshoot.
    std::optional<Ease> ease;
    float slope = 0;
  };

  /// Reads a constant, a list of values spread evenly over one turn of a loop, or a list of [time, value, ease].
  Curve(const Json& json, float duration);

  float At(float time) const;

 private:
  void ComputeSlopes(float duration);

  std::vector<Key> keys;
};

}  // namespace engine
