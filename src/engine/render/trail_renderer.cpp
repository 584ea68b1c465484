/*
 * Lays a point in each late frame in which the object has moved, drops those older than the
 * lifetime, and draws the rest as one strip of quads. The points run from oldest to newest, so the
 * last is the head. Disabling clears them, so no ribbon spans the gap to where the object
 * reappears.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"

namespace engine {

void TrailRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Require("sprite", sprite);
  fields.Add("blend", blend);
  fields.Add("lifetime", lifetime);
  fields.Add("headWidth", headWidth);
  fields.Add("tailWidth", tailWidth);
}

void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  Clear();
}

void TrailRenderer::OnLateFrame() {
  const double now = Time().Now();
  std::erase_if(points, [&](const Point& point) { return now - point.time > lifetime; });
  const Vec2 position = GetTransform().DrawnPosition().XY();
  // An object at rest adds nothing, so its ribbon runs out until a single point is left, which
  // Draw skips.
  if (points.empty() || points.back().position != position) points.push_back({position, now});
}

void TrailRenderer::Draw(Painter& painter) {
  if (points.size() < 2) return;
  const Vec2 head = points.back().position;
  const auto side = [&](size_t i, float across) {
    // Taken across both neighbours, so that adjoining quads share an edge; an end point has only
    // one neighbour to use.
    const Vec2 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    // With a lifetime of 0.5, a point 0.125 seconds old has 0.75: three quarters of the way from
    // tail to head in width and sprite, and that opaque.
    const float freshness = 1 - static_cast<float>(Time().Now() - points[i].time) / lifetime;
    const Vec2 offset = along.Normalized().Rotated(90) * ((across - 0.5f) * Lerp(tailWidth, headWidth, freshness));
    return Mesh::Vertex{points[i].position - head + offset,
                        sprite->uv.Min() + sprite->uv.Size() * Vec2{freshness, across}, Color().WithAlpha(freshness)};
  };
  mesh.Clear();
  for (size_t i = 1; i < points.size(); ++i) mesh.AddQuad(side(i - 1, 0), side(i, 0), side(i, 1), side(i - 1, 1));
  painter.Place({.origin = head}, GetTransform().DrawnPosition().z);
  painter.Draw(mesh, *sprite->texture, Paint(), blend);
}

}  // namespace engine
