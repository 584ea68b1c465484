#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Whether the ground between two neighbouring points is a wall instead of a slope.
bool IsCliff(Vec2 from, Vec2 to);

/// Rounds off a line of points that runs from left to right. It passes through each point without overshooting, keeps
/// cliffs straight, and is level at its ends and at cliffs, so that two paths join without a kink.
std::vector<Vec2> SmoothPath(std::span<const Vec2> points);

}  // namespace engine
