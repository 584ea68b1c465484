#pragma once

#include "engine/core/math.h"

namespace TarvelonRunner::DebugUtils {

/// Marks a point for one frame, with a line of that length along each axis.
void Dummy(engine::Vec3 point, float size, engine::Color color);

}  // namespace TarvelonRunner::DebugUtils
