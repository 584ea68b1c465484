/*
 * Makes tweens that drive a Transform through its getters and setters. Plain moves, turns and
 * scalings go from the value found at the start to a goal by way of TweenValue. Punches and shakes
 * first work out a list of offsets, sized by Decay, which Wobble then plays around the start
 * value. The transform is the target of these tweens, so they end with it and can capture it by
 * reference.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

template <class T>
Tween TweenProperty(Transform& transform, T (Transform::*get)() const, void (Transform::*set)(T), T to,
                    float duration) {
  return TweenValue(
      transform, [&transform, get] { return (transform.*get)(); },
      [&transform, set](T value) { (transform.*set)(value); }, to, duration);
}

Tween TweenAxis(Transform& transform, float Vec3::*axis, float to, float duration) {
  const auto set = [&transform, axis](float value) {
    // Read anew at each step, so that tweens of x and y can run together without undoing each
    // other.
    Vec3 position = transform.LocalPosition();
    position.*axis = value;
    transform.SetLocalPosition(position);
  };
  return TweenValue(
      transform, [&transform, axis] { return transform.LocalPosition().*axis; }, set, to, duration);
}

/// Leads a property through offsets from its start value, evenly spaced in time, and back to that value.
template <class T>
Tween Wobble(Transform& transform, T (Transform::*get)() const, void (Transform::*set)(T), std::vector<T> offsets,
             float duration) {
  // Rest at both ends: two offsets become four points and three legs.
  offsets.insert(offsets.begin(), T{});
  offsets.push_back(T{});
  const auto begin = [=, &transform]() -> Tween::Apply {
    // The rest value is read once, when the tween begins, and later passes swing around the same
    // one.
    return [=, &transform, rest = (transform.*get)()](float progress) {
      const float place = Clamp01(progress) * static_cast<float>(offsets.size() - 1);
      // With four points, progress 0.5 is place 1.5: halfway through leg 1, eased to 0.75. At
      // progress 1 place is 3, and the minimum holds leg at 2 so that leg + 1 stays in the list.
      const size_t leg = std::min(static_cast<size_t>(place), offsets.size() - 2);
      (transform.*set)(rest +
                       Lerp(offsets[leg], offsets[leg + 1], Eased(Ease::OutQuad, place - static_cast<float>(leg))));
    };
  };
  // Linear, since each leg has its own easing; the default out-quad on top would rush the early
  // legs.
  return Tween::Create(transform, duration, begin).SetEase(Ease::Linear);
}

/// How much is left of each swing before the last, which returns to rest.
std::vector<float> Decay(float duration, int vibrato) {
  // Half a second at vibrato 10 makes 5 swings and the values 1, 0.8, 0.6 and 0.4; the fifth swing
  // is the way back. With fewer than 2 there would be no offset at all.
  const int swings = std::max(2, static_cast<int>(duration * static_cast<float>(vibrato)));
  std::vector<float> left;
  for (int i = 0; i < swings - 1; ++i) left.push_back(1 - static_cast<float>(i) / static_cast<float>(swings));
  return left;
}

template <class T>
std::vector<T> PunchOffsets(T amount, float duration, int vibrato, float elasticity) {
  std::vector<T> offsets;
  // Odd entries go to the other side: amount 10 and elasticity 0.5 turn 1, 0.8, 0.6, 0.4 into 10,
  // -4, 6, -2.
  for (float left : Decay(duration, vibrato))
    offsets.push_back(amount * (offsets.size() % 2 ? -left * elasticity : left));
  return offsets;
}

}  // namespace

Tween TweenPosition(Transform& transform, Vec3 to, float duration) {
  return TweenProperty<Vec3>(transform, &Transform::Position, &Transform::SetPosition, to, duration);
}

Tween TweenLocalPosition(Transform& transform, Vec3 to, float duration) {
  return TweenProperty<Vec3>(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, to, duration);
}

Tween TweenLocalX(Transform& transform, float to, float duration) {
  return TweenAxis(transform, &Vec3::x, to, duration);
}

Tween TweenLocalY(Transform& transform, float to, float duration) {
  return TweenAxis(transform, &Vec3::y, to, duration);
}

Tween TweenLocalRotation(Transform& transform, float degrees, float duration) {
  return TweenProperty<float>(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, degrees, duration);
}

Tween TweenScale(Transform& transform, Vec2 to, float duration) {
  return TweenProperty<Vec2>(transform, &Transform::LocalScale, &Transform::SetLocalScale, to, duration);
}

Tween TweenScale(Transform& transform, float to, float duration) {
  return TweenScale(transform, Vec2{to, to}, duration);
}

Tween PunchRotation(Transform& transform, float amount, float duration, int vibrato, float elasticity) {
  return Wobble<float>(transform, &Transform::LocalRotation, &Transform::SetLocalRotation,
                       PunchOffsets(amount, duration, vibrato, elasticity), duration);
}

Tween PunchScale(Transform& transform, Vec2 amount, float duration, int vibrato, float elasticity) {
  return Wobble<Vec2>(transform, &Transform::LocalScale, &Transform::SetLocalScale,
                      PunchOffsets(amount, duration, vibrato, elasticity), duration);
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // Chosen when the tween is made, so its loops repeat the same path.
  std::vector<Vec3> offsets;
  float angle = Random().Range(0.0f, 360.0f);
  for (float left : Decay(duration, vibrato)) {
    offsets.emplace_back(Vec2{fadeOut ? strength * left : strength, 0}.Rotated(angle), 0);
    // From 30 degrees, a randomness of 90 leads to somewhere between 120 and 300.
    angle += 180 + Random().Range(-randomness, randomness);
  }
  return Wobble<Vec3>(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, std::move(offsets), duration);
}

}  // namespace engine
