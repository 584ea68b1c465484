/*
 * Builds an edge collider from the ground's paths, joined into one line that runs straight across
 * pits, and smooths it after the low points are gone.
 */
#include "world/terrain/mockup_floor.h"

#include "engine/physics/colliders.h"
#include "engine/render/path_terrain.h"
#include "engine/render/terrain_path.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace TarvelonRunner {

using engine::Vec2;

void MockupFloor::Describe(engine::Fields& fields) {
  fields.Require("ground", ground);
}

void MockupFloor::OnCreate() {
  Object().Require<engine::EdgeCollider>().SetPaths({engine::SmoothPath(Bridge(ground->Paths()))});
}

std::vector<Vec2> MockupFloor::Bridge(std::span<const std::vector<Vec2>> paths) {
  std::vector<Vec2> line;
  for (const std::vector<Vec2>& path : paths) {
    for (size_t i = 0; i < path.size(); ++i) {
      const Vec2 point = path[i];
      // Drops a point at the foot of a cliff on either side. In (0, 0), (5, 0), (5, -3), (8, -3),
      // (8, 0), the two at -3 go, and the line runs level from 5 to 8.
      const bool belowLast = i > 0 && path[i - 1].y > point.y && engine::IsCliff(path[i - 1], point);
      const bool belowNext = i + 1 < path.size() && path[i + 1].y > point.y && engine::IsCliff(point, path[i + 1]);
      if (!belowLast && !belowNext) line.push_back(point);
    }
  }
  return line;
}

}  // namespace TarvelonRunner
