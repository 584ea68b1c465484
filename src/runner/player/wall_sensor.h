#pragma once

#include <optional>

#include "engine/physics/physics.h"

namespace TarvelonRunner {

/// What would kill a runner whose foot is at `footCenter`: ground that rises just ahead of it, or a deadly solid
/// obstacle. Other solid obstacles are left to the physics.
std::optional<engine::Hit> FindDeadlyWall(engine::Vec2 footCenter, engine::LayerMask layers);

}  // namespace TarvelonRunner
