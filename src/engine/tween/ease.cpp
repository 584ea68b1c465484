#include "engine/tween/ease.h"

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float OVERSHOOT = 1.70158f;
// Each half of in-out-back is half as tall, so it needs more to overshoot by the same tenth.
constexpr float IN_OUT_OVERSHOOT = OVERSHOOT * 1.525f;

float InBack(float t, float overshoot) {
  return t * t * ((overshoot + 1) * t - overshoot);
}

float InBounce(float t) {
  // Four arcs of one parabola, in elevenths of the time, seen from the end.
  const float u = (1 - t) * 11;
  const auto arc = [u](float top, float drop) { return drop - (u - top) * (u - top) / 16; };
  return u < 4 ? arc(0, 1) : u < 8 ? arc(6, 0.25f) : u < 10 ? arc(9, 0.0625f) : arc(10.5f, 0.015625f);
}

// Each family's "in" curve, in the order of Ease. The other two forms are its reflections.
constexpr float (*IN_CURVES[])(float) = {
    [](float t) { return 1 - std::cos(t * PI / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return InBack(t, OVERSHOOT); },
    InBounce,
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t * 10 - 10.75f) * 2 * PI / 3); },
};

}  // namespace

float Eased(Ease ease, float t) {
  if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
  const int index = static_cast<int>(ease) - 1;
  const auto in = [&](float u) {
    return ease == Ease::InOutBack ? InBack(u, IN_OUT_OVERSHOOT) : IN_CURVES[index / 3](u);
  };
  switch (index % 3) {
    case 0:
      return in(t);
    case 1:
      return 1 - in(1 - t);
    default:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace engine
