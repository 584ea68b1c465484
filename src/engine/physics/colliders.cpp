/*
 * Turns circles, outlines, boxes and lines into shapes that the solver accepts. Setters store the
 * new value and call Reshape; the shapes are made later, when Collider::Sync calls Build with a
 * matrix that already holds the offset and all scaling. Pieces that come out too small or thin are
 * left out, so a collider may end up with no fixture at all.
 */
#include "engine/physics/colliders.h"

#include <algorithm>

#include "engine/core/polygon.h"
#include "engine/physics/solver.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// The solver cannot work with less; a shape scaled to nothing simply has no piece.
constexpr float MIN_THICKNESS = 2 * b2_linearSlop;

std::optional<b2PolygonShape> ConvexShape(std::span<const Vec2> outline, const Affine& toBody) {
  b2Vec2 corners[b2_maxPolygonVertices];
  std::ranges::transform(outline, corners, [&](Vec2 point) { return ToSolver(toBody.Point(point)); });
  // Area over the diagonal of the bounds stands for thickness: a box 2 long and h high has 2h
  // against a diagonal of about 2, so h must exceed roughly MIN_THICKNESS. The absolute value lets
  // mirrored shapes and either winding pass.
  const float area = std::abs(SignedArea(outline) * toBody.Determinant());
  if (area <= MIN_THICKNESS * toBody.Bounds(BoundsOf(outline)).Size().Length()) return std::nullopt;
  b2PolygonShape shape;
  shape.Set(corners, static_cast<int>(outline.size()));
  return shape;
}

}  // namespace

void CircleCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("radius", radius);
}

void CircleCollider::SetRadius(float value) {
  radius = value;
  Reshape();
}

void CircleCollider::Build(const Affine& toBody) {
  b2CircleShape shape;
  shape.m_p = ToSolver(toBody.origin);
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under a scale of (2,
  // 1) becomes 1.
  shape.m_radius = radius * std::max(toBody.xAxis.Length(), toBody.yAxis.Length());
  if (shape.m_radius > MIN_THICKNESS) AddShape(shape);
}

void PolygonCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Require("points", points);
}

void PolygonCollider::Validate(ContentCheck& check) {
  if (SignedArea(points) == 0) check.Fail("points", "the outline encloses nothing");
}

void PolygonCollider::SetPoints(std::vector<Vec2> outline) {
  points = std::move(outline);
  Reshape();
}

void PolygonCollider::Build(const Affine& toBody) {
  // The solver takes only convex polygons with a limited number of corners. ConvexShape relies on
  // this check too, as its corner array has just that size.
  if (points.size() <= b2_maxPolygonVertices && IsConvex(points)) {
    if (const auto shape = ConvexShape(points, toBody)) AddShape(*shape);
    return;
  }
  const std::vector<int> corners = Triangulate(points);
  for (size_t i = 0; i < corners.size(); i += 3) {
    const Vec2 triangle[] = {points[corners[i]], points[corners[i + 1]], points[corners[i + 2]]};
    if (const auto shape = ConvexShape(triangle, toBody)) AddShape(*shape);
  }
}

Rect PolygonCollider::LocalBounds() const {
  return BoundsOf(points);
}

void BoxCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("size", size);
}

void BoxCollider::SetSize(Vec2 value) {
  size = value;
  Reshape();
}

void BoxCollider::Build(const Affine& toBody) {
  const Vec2 half = size / 2;
  // The corners are mapped one by one because rotation below an unevenly scaled parent can shear
  // the box into a parallelogram.
  const Vec2 corners[] = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
  if (const auto shape = ConvexShape(corners, toBody)) AddShape(*shape);
}

void EdgeCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("paths", paths);
}

void EdgeCollider::SetPaths(std::vector<std::vector<Vec2>> lines) {
  paths = std::move(lines);
  Reshape();
}

void EdgeCollider::Build(const Affine& toBody) {
  for (const std::vector<Vec2>& path : paths) {
    std::vector<b2Vec2> chain;
    for (Vec2 point : path) {
      const b2Vec2 next = ToSolver(toBody.Point(point));
      // Each point is compared with the last one kept, so a run of tiny steps still adds a point
      // once it has gone far enough.
      if (chain.empty() || b2Distance(chain.back(), next) > MIN_THICKNESS) chain.push_back(next);
    }
    if (chain.size() < 2) continue;
    // The solver's chains are solid on the left.
    if (toBody.Determinant() > 0) std::ranges::reverse(chain);
    // The line is taken to go straight on at both ends, where the next piece of ground joins.
    b2ChainShape shape;
    // A mirrored path has already swapped its sides and was not reversed. Unmirrored ground from
    // (0, 0) to (1, 0) now starts at (1, 0), so the points assumed beyond its ends are (2, 0) and
    // (-1, 0).
    shape.CreateChain(chain.data(), static_cast<int>(chain.size()), 2 * chain[0] - chain[1],
                      2 * chain.back() - chain[chain.size() - 2]);
    AddShape(shape);
  }
}

Rect EdgeCollider::LocalBounds() const {
  std::vector<Vec2> all;
  for (const std::vector<Vec2>& path : paths) all.insert(all.end(), path.begin(), path.end());
  return BoundsOf(all);
}

}  // namespace engine
