#pragma once

/// Easing curves that blend from `start` to `end` as `a` goes from 0 to 1. `a` is never clamped. A plain name is slow
/// at both ends, "In" starts slowly and "Out" ends slowly.
namespace TarvelonRunner::Interpolation {

float Linear(float start, float end, float a);
float Pow2(float start, float end, float a);
float Pow2In(float start, float end, float a);
float Pow2Out(float start, float end, float a);
float Pow3(float start, float end, float a);
float Pow3In(float start, float end, float a);
float Pow3Out(float start, float end, float a);
float Pow4(float start, float end, float a);
float Pow4In(float start, float end, float a);
float Pow4Out(float start, float end, float a);
float Pow5(float start, float end, float a);
float Pow5In(float start, float end, float a);
float Pow5Out(float start, float end, float a);
float Sine(float start, float end, float a);
float SineIn(float start, float end, float a);
float SineOut(float start, float end, float a);
float Exp10(float start, float end, float a);
float Exp10In(float start, float end, float a);
float Exp10Out(float start, float end, float a);
float Exp5(float start, float end, float a);
float Exp5In(float start, float end, float a);
float Exp5Out(float start, float end, float a);
float Circle(float start, float end, float a);
float CircleIn(float start, float end, float a);
float CircleOut(float start, float end, float a);
float Elastic(float start, float end, float a);
float ElasticIn(float start, float end, float a);
float ElasticOut(float start, float end, float a);
float Swing(float start, float end, float a);
float SwingIn(float start, float end, float a);
float SwingOut(float start, float end, float a);
float Bounce(float start, float end, float a);
float BounceIn(float start, float end, float a);
float BounceOut(float start, float end, float a);

}  // namespace TarvelonRunner::Interpolation
