/*
 * Carries out the vector and affine operations that need trigonometry, a division guarded against
 * zero or a box around a mapped shape; rotations go through Affine, whose axes do the turning.
 */
#include "engine/core/math.h"

namespace engine {

Vec2 Vec2::Normalized() const {
  const float length = Length();
  return length > 0 ? *this / length : Vec2{};
}

Vec2 Vec2::Rotated(float degrees) const {
  return Affine::From({}, degrees, {1, 1}).Direction(*this);
}

// The arctangent of cross and dot needs no unit vectors: (1, 0) and (0, 2) give atan2(2, 0), which
// is 90 degrees.
float AngleBetween(Vec2 a, Vec2 b) {
  return std::atan2(std::abs(Cross(a, b)), Dot(a, b)) * RAD_TO_DEG;
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float cosine = std::cos(degrees * DEG_TO_RAD);
  const float sine = std::sin(degrees * DEG_TO_RAD);
  return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return {{}, {}, {}};
  Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
  // Direction has to work with the inverted axes already, since the old origin must land on zero.
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 center = Point(rect.Center());
  const Vec2 across = xAxis * (rect.width / 2);
  const Vec2 up = yAxis * (rect.height / 2);
  // Adding the absolute parts of both half sides covers all four corners: a 2 by 2 square turned
  // by 45 degrees reaches about 1.41 each way.
  const Vec2 half{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
  return Rect::Between(center - half, center + half);
}

}  // namespace engine
