/*
 * Turns three ways of writing a curve into one list of keys with rising times, and reads values
 * between them. The constructor checks the keys and has `ComputeSlopes` prepare what `At` needs
 * for smooth stretches.
 */
#include "engine/skeleton/curve.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace engine {

Curve::Curve(const Json& json, float duration) {
  if (json.IsNumber()) {
    // One key is enough: `At` gives its value both before and after it.
    keys.push_back({0, json.AsFloat()});
    return;
  }
  const std::vector<Json>& items = json.Items();
  if (items.empty()) throw ContentError("a curve needs a value");
  if (items[0].IsNumber()) {
    // One key more than there are values, so that the loop ends on its first value: [1, 3] over 2
    // seconds gives 1 at 0, 3 at 1 and 1 at 2.
    for (size_t i = 0; i <= items.size(); ++i) {
      keys.push_back(
          {duration * static_cast<float>(i) / static_cast<float>(items.size()), items[i % items.size()].AsFloat()});
    }
  } else {
    for (const Json& item : items) {
      const std::vector<Json>& parts = item.Items();
      if (parts.size() < 2 || parts.size() > 3) throw ContentError("a key is [time, value] or [time, value, ease]");
      Key key{parts[0].AsFloat(), parts[1].AsFloat()};
      if (parts.size() == 3) ReadValue(key.ease, parts[2]);
      // Equal times are refused too, as the slopes and `At` divide by the gap between keys.
      if (key.time > duration || (!keys.empty() && key.time <= keys.back().time)) {
        throw ContentError("the keys' times must rise, and stay within the duration");
      }
      keys.push_back(key);
    }
  }
  ComputeSlopes(duration);
}

void Curve::ComputeSlopes(float duration) {
  const auto rise = [this](size_t i) {
    return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  };
  const auto blend = [](float before, float after) {
    // The harmonic mean leans to the flatter side: rises of 1 and 3 give 1.5. At a peak, a dip or
    // a flat stretch it is 0, which prevents overshoot.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
  };
  for (size_t i = 1; i + 1 < keys.size(); ++i) keys[i].slope = blend(rise(i - 1), rise(i));

  // When the ends meet, both get the slope across the seam, so a loop has no kink there.
  const bool closed = keys.size() > 2 && keys.front().time == 0 && keys.back().time == duration &&
                      keys.front().value == keys.back().value;
  if (closed) keys.front().slope = keys.back().slope = blend(rise(keys.size() - 2), rise(0));
}

float Curve::At(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& from = *std::prev(next);
  if (next == keys.end()) return from.value;

  const float span = next->time - from.time;
  const float t = (time - from.time) / span;
  if (next->ease) return Lerp(from.value, next->value, Eased(*next->ease, t));
  // A cubic Hermite curve: with both slopes 0 it eases in and out, and with both equal to the rise
  // it is a straight line.
  return Lerp(from.value, next->value, t * t * (3 - 2 * t)) +
         span * t * (1 - t) * (from.slope * (1 - t) - next->slope * t);
}

}  // namespace engine
