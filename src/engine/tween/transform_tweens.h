#pragma once

#include "engine/tween/tween.h"

namespace engine {

class Transform;

Tween TweenPosition(Transform& transform, Vec3 to, float duration);
Tween TweenLocalPosition(Transform& transform, Vec3 to, float duration);
Tween TweenLocalX(Transform& transform, float to, float duration);
Tween TweenLocalY(Transform& transform, float to, float duration);
/// Through every angle in between, so 360 is a full turn.
Tween TweenLocalRotation(Transform& transform, float degrees, float duration);
Tween TweenScale(Transform& transform, Vec2 to, float duration);
Tween TweenScale(Transform& transform, float to, float duration);

/// Swings out by `amount` and back, dying down. `vibrato` is the swings per second, and `elasticity` how far each
/// one passes to the other side (0 to 1).
Tween PunchRotation(Transform& transform, float amount, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& transform, Vec2 amount, float duration, int vibrato = 10, float elasticity = 1);

/// Jerks the local position to and fro by up to `strength`, `vibrato` times a second, and ends where it began. Each
/// jerk goes opposite to the last, give or take `randomness` degrees.
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

}  // namespace engine
