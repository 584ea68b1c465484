/*
 * Measures, tests and triangulates outlines given as corner lists whose last corner joins the
 * first. The sign of the area tells the winding, which the other tests rely on.
 */
#include "engine/core/polygon.h"

#include <algorithm>
#include <numeric>

namespace engine {

float SignedArea(std::span<const Vec2> outline) {
  float twice = 0;
  // Adds up a fan of triangles around the first corner; fewer than three corners give 0.
  for (size_t i = 2; i < outline.size(); ++i) twice += Cross(outline[i - 1] - outline[0], outline[i] - outline[0]);
  return twice / 2;
}

bool IsConvex(std::span<const Vec2> outline) {
  const float winding = SignedArea(outline);
  for (size_t i = 0, n = outline.size(); i < n; ++i) {
    const Vec2 corner = outline[(i + 1) % n];
    // Each turn must go the way of the whole outline. A straight corner gives 0 and passes.
    if (Cross(corner - outline[i], outline[(i + 2) % n] - corner) * winding < 0) return false;
  }
  return true;
}

std::vector<int> Triangulate(std::span<const Vec2> outline) {
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  // The ear test expects counter-clockwise order. Only the index list is turned round, so the
  // results still refer to the outline as given.
  if (SignedArea(outline) < 0) std::ranges::reverse(left);

  std::vector<int> triangles;
  // Clips one ear at a time; a whole round without one means that the outline crosses itself.
  for (size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size(); at = (at + 1) % left.size()) {
    const int ear[] = {left[(at + left.size() - 1) % left.size()], left[at], left[(at + 1) % left.size()]};
    const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
    const auto inside = [&](int index) {
      const Vec2 p = outline[index];
      // A point on the ear's border blocks it, but one at the same position as an ear corner does
      // not.
      return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
             Cross(a - c, p - c) >= 0;
    };
    if (Cross(b - a, c - b) < 0 || std::ranges::any_of(left, inside)) {
      ++misses;
      continue;
    }
    triangles.insert(triangles.end(), std::begin(ear), std::end(ear));
    // The next corner slides into this place and the loop then steps past it. A counter-clockwise
    // square is cut into 3, 0, 1 and then 1, 2, 3.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    misses = 0;
  }
  return triangles;
}

Rect BoundsOf(std::span<const Vec2> points) {
  if (points.empty()) return {};
  Vec2 min = points[0], max = points[0];
  for (Vec2 p : points) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return Rect::Between(min, max);
}

}  // namespace engine
