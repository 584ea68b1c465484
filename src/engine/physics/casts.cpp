/*
 * Answers ray and circle casts by writing the nearest hits, sorted by distance, into the caller's
 * buffer. A cast first applies queued changes and brings parked bodies back if a wanted layer is
 * among theirs, then works in coordinates relative to `origin`, as the solver does. A box around
 * the whole sweep yields candidate shapes, each is measured exactly, and NearestHits keeps the
 * best until Finish moves the points back into the world.
 */
#include <box2d/b2_distance.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/solver.h"

namespace engine {
namespace {

/// Keeps the nearest hits in a fixed buffer, one to a collider.
class NearestHits {
 public:
  explicit NearestHits(std::span<Hit> buffer) : buffer(buffer) {}

  // The first `count` entries stay sorted by distance. A collider with several shapes holds one
  // slot, replaced when a nearer hit comes. With two slots holding distances 1 and 3, an offer of
  // 2 from a third collider takes over the last slot, and the hit at 3 drops out.
  void Offer(const Hit& hit) {
    auto slot = std::ranges::find(buffer.first(count), hit.collider, &Hit::collider);
    if (slot == buffer.begin() + count && std::cmp_less(count, buffer.size())) {
      ++count;
    } else {
      if (buffer.empty()) return;
      if (slot == buffer.end()) --slot;
      if (slot->distance <= hit.distance) return;
    }
    for (; slot != buffer.begin() && std::prev(slot)->distance > hit.distance; --slot) *slot = *std::prev(slot);
    *slot = hit;
  }

  /// Overlaps are ranked by depth, as negative distances, and reported at 0.
  int Finish(Vec2 origin) {
    for (Hit& hit : buffer.first(count)) {
      hit.point += origin;
      hit.distance = std::max(hit.distance, 0.0f);
    }
    return count;
  }

 private:
  std::span<Hit> buffer;
  int count = 0;
};

b2AABB SweptBox(Vec2 from, Vec2 to, float radius) {
  const b2Vec2 margin{radius, radius};
  return {b2Min(ToSolver(from), ToSolver(to)) - margin, b2Max(ToSolver(from), ToSolver(to)) + margin};
}

/// The point of a shape's surface nearest to `center`, with the distance to it, which is negative inside.
Hit NearestSurface(b2Fixture* fixture, int child, Vec2 center) {
  const b2Vec2 point = ToSolver(center);
  // Without radii a circle counts as its centre point, so the direction stays defined at its
  // surface and inside it; the radius comes off at the end.
  b2DistanceInput input{.transformA = fixture->GetBody()->GetTransform(), .useRadii = false};
  input.proxyA.Set(fixture->GetShape(), child);
  input.proxyB.Set(&point, 1, 0);
  input.transformB.SetIdentity();
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);

  Vec2 normal{0, 1};
  float distance = output.distance;
  if (distance > b2_linearSlop / 10) {
    normal = (center - FromSolver(output.pointA)) / distance;
  } else if (fixture->GetType() == b2Shape::e_polygon) {
    // Inside: the way out is through the nearest side.
    const auto& polygon = *static_cast<const b2PolygonShape*>(fixture->GetShape());
    const b2Vec2 local = b2MulT(input.transformA, point);
    // Side distances are negative inside, and the greatest is the nearest way out: in a unit
    // square, a point 0.3 right of the centre has -0.2 to the right side and -0.8 to the left.
    distance = -std::numeric_limits<float>::max();
    for (int i = 0; i < polygon.m_count; ++i) {
      const float side = b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]);
      if (side <= distance) continue;
      distance = side;
      normal = FromSolver(b2Mul(input.transformA.q, polygon.m_normals[i]));
    }
  }
  distance -= input.proxyA.m_radius;
  return {&ColliderOf(fixture), center - normal * distance, normal, distance};
}

}  // namespace

int Physics::Raycast(Vec2 start, Vec2 direction, float distance, LayerMask layers, std::span<Hit> hits) {
  Sync();
  UnparkFor(layers);
  const Vec2 from = start - origin;
  const Vec2 to = from + direction.Normalized() * distance;
  NearestHits nearest(hits);
  ForEachShapeIn(*world, SweptBox(from, to, 0), [&](b2Fixture* fixture, int child) {
    Collider& collider = ColliderOf(fixture);
    b2RayCastOutput met;
    if (!(layers & collider.layer.Mask()) || !fixture->RayCast(&met, {ToSolver(from), ToSolver(to), 1}, child)) return;
    nearest.Offer({&collider, Lerp(from, to, met.fraction), FromSolver(met.normal), met.fraction * distance});
  });
  return nearest.Finish(origin);
}

int Physics::CircleCast(Vec2 start, float radius, Vec2 direction, float distance, LayerMask layers,
                        std::span<Hit> hits) {
  Sync();
  UnparkFor(layers);
  const Vec2 from = start - origin;
  const Vec2 heading = direction.Normalized();
  NearestHits nearest(hits);
  ForEachShapeIn(*world, SweptBox(from, from + heading * distance, radius), [&](b2Fixture* fixture, int child) {
    if (!(layers & ColliderOf(fixture).layer.Mask())) return;
    // Each shape is convex, so the circle can safely advance to the plane that touches its nearest point.
    for (float travelled = 0; travelled <= distance;) {
      Hit hit = NearestSurface(fixture, child, from + heading * travelled);
      // With a wall 5 ahead and a radius of 1, the gap is 4, one advance of 4 closes it, and the
      // next round reports the hit at 4.
      const float gap = hit.distance - radius;
      // At the start only touching or overlapping counts, with the depth as a negative distance; a
      // circle that merely begins within the slop may still move away.
      if (gap <= (travelled > 0 ? b2_linearSlop : 0)) {
        hit.distance = travelled > 0 ? travelled : gap;
        return nearest.Offer(hit);
      }
      // A convex shape lies wholly behind that plane, so moving along it or away from it never
      // leads to a hit.
      const float closing = -Dot(heading, hit.normal);
      if (closing <= 0) return;
      travelled += gap / closing;
    }
  });
  return nearest.Finish(origin);
}

std::optional<Hit> Physics::Raycast(Vec2 start, Vec2 direction, float distance, LayerMask layers) {
  // With a single slot, Offer keeps just the nearest hit, and a count of 0 becomes nullopt.
  Hit hit;
  return Raycast(start, direction, distance, layers, {&hit, 1}) ? std::optional(hit) : std::nullopt;
}

std::optional<Hit> Physics::CircleCast(Vec2 start, float radius, Vec2 direction, float distance, LayerMask layers) {
  Hit hit;
  return CircleCast(start, radius, direction, distance, layers, {&hit, 1}) ? std::optional(hit) : std::nullopt;
}

}  // namespace engine
