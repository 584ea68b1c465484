/*
 * Draws three debug lines that cross at the point, each reaching half the size to either side of
 * it.
 */
#include "foundation/debug/debug_utils.h"

#include "engine/render/graphics.h"

namespace TarvelonRunner::DebugUtils {

void Dummy(engine::Vec3 point, float size, engine::Color color) {
  for (engine::Vec3 axis : {engine::Vec3{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) {
    engine::Use<engine::Graphics>().DebugLine(point - axis * (size / 2), point + axis * (size / 2), color);
  }
}

}  // namespace TarvelonRunner::DebugUtils
