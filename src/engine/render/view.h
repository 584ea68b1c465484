#pragma once

#include "engine/core/math.h"

namespace engine {

/// A look straight along the z axis. All that is drawn is flat and faces it, so at each depth the projection is a
/// plain 2D map.
struct View {
  Vec3 eye;
  float roll = 0;
  /// Half the height seen at a distance of 1 or, without perspective, at any distance.
  float halfHeight = 1;
  float aspect = 1;
  bool perspective = true;
  /// Slides the picture, in half views: what a slight turn of the eye comes to.
  Vec2 shift;

  /// Half the width and height seen at that depth.
  Vec2 HalfSize(float depth) const { return Vec2{aspect, 1} * (halfHeight * (perspective ? depth - eye.z : 1)); }
  bool IsInFront(float depth) const { return !perspective || depth - eye.z > 0.01f; }

  /// From local coordinates to -1..1 across the view. The eye is taken off first, which keeps it exact far out.
  Affine ToClip(Affine localToWorld, float depth) const {
    const Vec2 half = HalfSize(depth);
    localToWorld.origin -= eye.XY();
    if (roll != 0) localToWorld = Affine::From({}, -roll, {1, 1}) * localToWorld;
    return Affine{{1 / half.x, 0}, {0, 1 / half.y}, shift} * localToWorld;
  }
  Vec2 ToViewport(Vec3 world) const { return ToClip({.origin = world.XY()}, world.z).origin / 2 + Vec2{0.5f, 0.5f}; }
  Vec2 ToWorld(Vec2 viewport, float depth) const {
    return eye.XY() + ((viewport * 2 - Vec2{1, 1} - shift) * HalfSize(depth)).Rotated(roll);
  }
};

}  // namespace engine
