#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Positive for a counter-clockwise outline.
float SignedArea(std::span<const Vec2> outline);
bool IsConvex(std::span<const Vec2> outline);
/// Cuts an outline that does not cross itself into triangles: three indices each.
std::vector<int> Triangulate(std::span<const Vec2> outline);
/// The smallest rectangle around some points.
Rect BoundsOf(std::span<const Vec2> points);

}  // namespace engine
