/*
 * Each curve turns `a` into a blend factor, 0 at the start value and 1 at the end value, and Apply
 * scales that factor to the range. The private helpers give the slow-start shape; the public
 * functions use it as it is, mirror it for a slow end, or join two half-size copies for both. Some
 * curves leave the range on the way, so callers must accept values beyond `start` and `end`.
 */
#include "foundation/utils/interpolation.h"

#include <utility>

#include "engine/core/math.h"

namespace TarvelonRunner::Interpolation {
namespace {

using engine::PI;

float Apply(float factor, float start, float end) {
  return (end - start) * factor + start;
}

float InOut(float (*in)(float), float a) {
  return a <= 0.5f ? in(2 * a) * 0.5f : 1 - in(2 * (1 - a)) * 0.5f;
}

template <int POWER>
float Power(float a) {
  return std::pow(a, float{POWER});
}

template <int POWER>
float Exponential(float a) {
  // The bare exponential is `least`, not 0, at a = 0. Taking it off and dividing by what is left
  // makes the curve run from 0 to 1 exactly.
  const float least = std::exp2(float{-POWER});
  return (std::exp2((a - 1) * POWER) - least) / (1 - least);
}

// A quarter circle from 1 down to 0. Beyond -1 and 1 the root is of a negative number and gives
// NaN, so CircleIn needs `a` within those bounds.
float Arc(float a) {
  return std::sqrt(1 - a * a);
}

// A sine wave that doubles in size with each tenth of `a`. The sign for an odd count keeps the
// last half swing before 1 negative, as it is for an even count.
float Spring(float a, int bounces) {
  const float turns = static_cast<float>(bounces % 2 == 0 ? bounces : -bounces) * PI;
  return std::exp2((a - 1) * 10) * std::sin(turns * a);
}

// Dips below 0 before it rises to 1: with scale 2, a = 0.5 gives 0.25 * (1.5 - 2) = -0.125.
float WindUp(float a, float scale) {
  return a * a * ((scale + 1) * a - scale);
}

constexpr float FIRST_BOUNCE = 0.68f;

// The last bounce is not over at 1, so this ends just short of it.
float Bounces(float a) {
  // Widths and depths of the bounces, in order. At a = 1, 0.12 of the last width of 0.15 is used,
  // which gives about 0.98.
  constexpr std::pair<float, float> BOUNCES[] = {{FIRST_BOUNCE, 1}, {0.34f, 0.26f}, {0.2f, 0.11f}, {0.15f, 0.03f}};
  // Starts halfway through the first bounce, at its lowest value, so that a = 0 gives 0.
  float x = a + FIRST_BOUNCE / 2;
  for (const auto& [width, height] : BOUNCES) {
    // A parabola that is 1 at both ends of the bounce and 1 - height in its middle.
    if (x <= width) return 1 - 4 * height * (x / width) * (1 - x / width);
    x -= width;
  }
  return 1;
}

// A straight line replaces the first half bounce, which is flat at 0. Bounce therefore passes its
// midpoint at speed, and both pieces are 1 where they meet.
float HalfBounce(float a) {
  return a < FIRST_BOUNCE / 2 ? a / (FIRST_BOUNCE / 2) : Bounces(a);
}

}  // namespace

// clang-format off
float Linear(float start, float end, float a) { return Apply(a, start, end); }
float Pow2(float start, float end, float a) { return Apply(InOut(Power<2>, a), start, end); }
float Pow2In(float start, float end, float a) { return Apply(Power<2>(a), start, end); }
// The slow end is the slow start mirrored in both directions: 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float Pow2Out(float start, float end, float a) { return Apply(1 - Power<2>(1 - a), start, end); }
float Pow3(float start, float end, float a) { return Apply(InOut(Power<3>, a), start, end); }
float Pow3In(float start, float end, float a) { return Apply(Power<3>(a), start, end); }
float Pow3Out(float start, float end, float a) { return Apply(1 - Power<3>(1 - a), start, end); }
float Pow4(float start, float end, float a) { return Apply(InOut(Power<4>, a), start, end); }
float Pow4In(float start, float end, float a) { return Apply(Power<4>(a), start, end); }
float Pow4Out(float start, float end, float a) { return Apply(1 - Power<4>(1 - a), start, end); }
float Pow5(float start, float end, float a) { return Apply(InOut(Power<5>, a), start, end); }
float Pow5In(float start, float end, float a) { return Apply(Power<5>(a), start, end); }
float Pow5Out(float start, float end, float a) { return Apply(1 - Power<5>(1 - a), start, end); }
float Sine(float start, float end, float a) { return Apply((1 - std::cos(a * PI)) * 0.5f, start, end); }
float SineIn(float start, float end, float a) { return Apply(1 - std::cos(a * PI * 0.5f), start, end); }
float SineOut(float start, float end, float a) { return Apply(std::sin(a * PI * 0.5f), start, end); }
float Exp10(float start, float end, float a) { return Apply(InOut(Exponential<10>, a), start, end); }
float Exp10In(float start, float end, float a) { return Apply(Exponential<10>(a), start, end); }
float Exp10Out(float start, float end, float a) { return Apply(1 - Exponential<10>(1 - a), start, end); }
float Exp5(float start, float end, float a) { return Apply(InOut(Exponential<5>, a), start, end); }
float Exp5In(float start, float end, float a) { return Apply(Exponential<5>(a), start, end); }
float Exp5Out(float start, float end, float a) { return Apply(1 - Exponential<5>(1 - a), start, end); }
float Circle(float start, float end, float a) {
  return Apply(a <= 0.5f ? (1 - Arc(2 * a)) * 0.5f : (Arc(2 * (a - 1)) + 1) * 0.5f, start, end);
}
float CircleIn(float start, float end, float a) { return Apply(1 - Arc(a), start, end); }
float CircleOut(float start, float end, float a) { return Apply(Arc(a - 1), start, end); }
float Elastic(float start, float end, float a) {
  return Apply(a <= 0.5f ? Spring(2 * a, 7) * 0.5f : 1 - Spring(2 * (1 - a), 7) * 0.5f, start, end);
}
// Spring is back near 0 at a = 1, after six half turns of its sine, so the last hundredth jumps to
// the end value.
float ElasticIn(float start, float end, float a) { return Apply(double{a} >= 0.99 ? 1 : Spring(a, 6), start, end); }
float ElasticOut(float start, float end, float a) { return Apply(1 - Spring(1 - a, 7), start, end); }
float Swing(float start, float end, float a) {
  return Apply(a <= 0.5f ? WindUp(2 * a, 1.5f) * 0.5f : 1 - WindUp(2 * (1 - a), 1.5f) * 0.5f, start, end);
}
float SwingIn(float start, float end, float a) { return Apply(WindUp(a, 2), start, end); }
float SwingOut(float start, float end, float a) { return Apply(1 - WindUp(1 - a, 2), start, end); }
float Bounce(float start, float end, float a) {
  return Apply(a <= 0.5f ? (1 - HalfBounce(1 - 2 * a)) * 0.5f : HalfBounce(2 * a - 1) * 0.5f + 0.5f, start, end);
}
// As the mirror of Bounces, this begins about 0.02 of the way along rather than exactly at
// `start`.
float BounceIn(float start, float end, float a) { return Apply(1 - Bounces(1 - a), start, end); }
float BounceOut(float start, float end, float a) { return Apply(Bounces(a), start, end); }
// clang-format on

}  // namespace TarvelonRunner::Interpolation
