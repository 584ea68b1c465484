/*
 * Makes a line of points denser by cubic interpolation. SmoothPath keeps each given point and puts
 * new ones between neighbours, with SlopeAt giving the slope at both ends of a stretch. IsCliff
 * decides which stretches stay straight.
 */
#include "engine/render/terrain_path.h"

namespace engine {
namespace {

constexpr float CLIFF_SLOPE = 2;
constexpr float SEGMENT_WIDTH = 1;  // world units

float Slope(Vec2 from, Vec2 to) {
  return (to.y - from.y) / (to.x - from.x);
}

float SlopeAt(std::span<const Vec2> points, size_t i) {
  if (i == 0 || i + 1 == points.size() || IsCliff(points[i - 1], points[i]) || IsCliff(points[i], points[i + 1]))
    return 0;
  const float before = Slope(points[i - 1], points[i]);
  const float after = Slope(points[i], points[i + 1]);
  // The harmonic mean never lets the curve swing past a neighbour.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

bool IsCliff(Vec2 from, Vec2 to) {
  // Multiplied out, so that two points at the same x count as a cliff and Slope never divides by
  // their zero width.
  return std::abs(to.y - from.y) >= CLIFF_SLOPE * (to.x - from.x);
}

std::vector<Vec2> SmoothPath(std::span<const Vec2> points) {
  std::vector<Vec2> path;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 from = points[i], to = points[i + 1];
    path.push_back(from);
    if (IsCliff(from, to) || from.y == to.y) continue;

    const float width = to.x - from.x;
    const float leaving = SlopeAt(points, i) * width;
    const float arriving = SlopeAt(points, i + 1) * width;
    // A width of 2.5 gives 3 segments, hence 2 new points; a width up to 1 gives none.
    const int segments = static_cast<int>(std::ceil(width / SEGMENT_WIDTH));
    for (int k = 1; k < segments; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(segments);
      const float u = 1 - t;
      const float y = Lerp(from.y, to.y, t * t * (3 - 2 * t)) + t * u * (leaving * u - arriving * t);
      path.push_back({from.x + width * t, y});
    }
  }
  if (!points.empty()) path.push_back(points.back());
  return path;
}

}  // namespace engine
