/*
 * Turns paths of a few points into ground or ceiling meshes and draws them. OnCreate smooths the
 * paths into `surfaces`, which feed the collider, HeightAt and the meshes. The strips are built on
 * the first draw that has a material, and again when the material or texture scale changes. Draw
 * and DrawAsMask share the fill strip, so each checks the material and rebuilds before using it.
 * All geometry is in the object's local coordinates.
 */
#include "engine/render/path_terrain.h"

#include <algorithm>

#include "engine/assets/package.h"
#include "engine/core/polygon.h"
#include "engine/physics/colliders.h"
#include "engine/render/terrain_path.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

// Far from the world's origin, rounding would open a crack between pieces that only touch.
constexpr float JOIN_OVERLAP = 0.01f;

}  // namespace

std::shared_ptr<TerrainMaterial> TerrainMaterial::Load(const AssetSource& source) {
  auto material = std::make_shared<TerrainMaterial>();
  ReadValue(*material, source.Document());
  return material;
}

void TerrainMaterial::Describe(Fields& fields) {
  // The one required sprite, because FillTile, AddSegment and Draw dereference it unchecked;
  // without an edge sprite the edge is left out.
  fields.Require("fill", fill);
  fields.Add("edge", edge);
  fields.Add("ceilingEdge", ceilingEdge);
  fields.Add("shade", shade);
  fields.Add("shadeDepth", shadeDepth);
  fields.Add("outline", outline);
  fields.Add("outlineWidth", outlineWidth);
  fields.Add("silhouette", silhouette);
}

void PathTerrain::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Require("paths", paths);
  fields.Add("thickness", thickness);
  fields.Add("ceiling", ceiling);
  fields.Add("silhouette", silhouette);
  fields.Add("material", material);
  fields.Add("fillOffset", fillOffset);
  fields.Add("textureScale", textureScale);
}

void PathTerrain::Validate(ContentCheck& check) {
  for (const std::vector<Vec2>& path : paths) {
    // Equal x passes, so vertical walls are allowed, but a point may not repeat the one before it.
    if (path.size() < 2 || !std::ranges::is_sorted(path, {}, &Vec2::x) ||
        std::ranges::adjacent_find(path) != path.end()) {
      check.Fail("paths", "a path needs two or more different points, from left to right");
    }
  }
}

void PathTerrain::OnCreate() {
  std::vector<Vec2> extremes;
  for (const std::vector<Vec2>& path : paths) {
    surfaces.push_back(SmoothPath(path));
    for (Vec2 point : path) extremes.insert(extremes.end(), {point + Vec2{0, thickness}, point - Vec2{0, thickness}});
  }
  bounds = BoundsOf(extremes);

  if (auto* collider = Object().GetComponent<EdgeCollider>()) {
    std::vector<std::vector<Vec2>> solid = surfaces;
    // Only the collider's copy is turned round; `surfaces` stays in order from left to right,
    // which the search in HeightAt needs.
    if (ceiling) std::ranges::for_each(solid, std::ranges::reverse);
    collider->SetPaths(std::move(solid));
  }
}

std::optional<float> PathTerrain::HeightAt(float x) const {
  for (const std::vector<Vec2>& surface : surfaces) {
    // Finds the first point beyond x, so the divisor below is above 0 even at a wall: with (2,0),
    // (2,3), (4,3), x = 2 starts from (2,3) and gives 3. The last point's own x counts as outside
    // the path.
    const auto to = std::ranges::upper_bound(surface, x, {}, &Vec2::x);
    if (to == surface.begin() || to == surface.end()) continue;
    const Vec2 from = to[-1];
    return Lerp(from.y, to->y, (x - from.x) / (to->x - from.x));
  }
  return std::nullopt;
}

std::optional<Vec2> PathTerrain::FillTile() const {
  if (!material) return std::nullopt;
  return TileOf(*material->fill);
}

const Sprite* PathTerrain::Edge() const {
  return (ceiling ? material->ceilingEdge : material->edge).get();
}

void PathTerrain::RebuildIfChanged() {
  // `fillOffset` and the colours applied in Draw are not compared, since they are passed along
  // with each draw and need no new mesh.
  if (builtMaterial == material && builtScale == textureScale) return;
  builtMaterial = material;
  builtScale = textureScale;
  for (Strip* strip : {&fillStrip, &edgeStrip, &outlineStrip}) strip->Clear();
  for (const std::vector<Vec2>& surface : surfaces) {
    for (size_t i = 1; i < surface.size(); ++i) AddSegment(surface[i - 1], surface[i]);
  }
}

void PathTerrain::AddSegment(Vec2 from, Vec2 to) {
  const bool cliff = IsCliff(from, to);
  if (cliff) {
    const Vec2 side = (to - from).Normalized().Rotated(90) * (material->outlineWidth / 2);
    outlineStrip.Add({from - side}, {to - side}, {to + side}, {from + side});
  }
  // A vertical wall has no width to fill; its outline is already in.
  if (to.x <= from.x) return;
  if (to.x == bounds.Max().x) to.x += JOIN_OVERLAP;

  if (const Sprite* edge = Edge(); edge && !cliff) {
    // Sheared instead of bent, so that the pattern depends on x alone.
    const Vec2 tile = TileOf(*edge);
    const auto at = [&](Vec2 p, float height) {
      // Height runs from 0 at the sprite's bottom to 1 at its top, and the pivot lands on the
      // surface: pivot 0.75 with a tile 2 high reaches from 1.5 below to 0.5 above.
      return Mesh::Vertex{{p.x, p.y + (height - edge->pivot.y) * tile.y}, {p.x / tile.x, 1 - height}};
    };
    edgeStrip.Add(at(from, 0), at(to, 0), at(to, 1), at(from, 1));
  }

  const Vec2 tile = TileOf(*material->fill);
  const float inward = ceiling ? 1 : -1;
  // Shaded by depth below the object instead of below the surface, which would leave a crease under every wall.
  const auto at = [&](Vec2 p, float level) {
    // Depth counts from the object's origin into the ground, so a surface at y = 2 has depth -2.
    // The larger of surface and level wins: level 0 gives y = 0 there, while under a surface at y
    // = -3 it stays at -3 and the quad above collapses to nothing.
    const float depth = std::min(std::max(inward * p.y, level), thickness);
    const float y = inward * depth;
    const Color color = Lerp(Color(), material->shade, Clamp01(depth / material->shadeDepth));
    return Mesh::Vertex{{p.x, y}, {p.x / tile.x, -y / tile.y}, color};
  };
  // Colours blend evenly within a quad, so the quads must break at 0 and at `shadeDepth`, where
  // the darkening starts and ends.
  const float levels[] = {-bounds.height, 0, material->shadeDepth, thickness};
  for (size_t i = 1; i < std::size(levels); ++i) {
    fillStrip.Add(at(from, levels[i - 1]), at(to, levels[i - 1]), at(to, levels[i]), at(from, levels[i]));
  }
}

void PathTerrain::Strip::Add(const Mesh::Vertex& a, const Mesh::Vertex& b, const Mesh::Vertex& c,
                             const Mesh::Vertex& d) {
  mesh.AddQuad(a, b, c, d);
  // One entry for each quad, in the mesh's order, because Draw uses the same index for both.
  reach.push_back({std::min({a.position.x, b.position.x, c.position.x, d.position.x}),
                   std::max({a.position.x, b.position.x, c.position.x, d.position.x})});
}

void PathTerrain::Strip::Clear() {
  mesh.Clear();
  reach.clear();
}

void PathTerrain::Strip::Draw(Painter& painter, const Texture& texture, Color color, Blend blend, Vec2 uvOffset) const {
  // A quad beside the view covers none of its pixels, so leaving it out changes nothing on the screen.
  const Rect seen = painter.SeenRect();
  for (size_t first = 0; first < reach.size();) {
    const auto inView = [&](size_t quad) { return reach[quad].y >= seen.x && reach[quad].x <= seen.Max().x; };
    if (!inView(first)) {
      ++first;
      continue;
    }
    // Neighbours in view go out as one call: if quads 3 to 5 are seen, the range is 3 to 6, with
    // the end left out.
    size_t end = first + 1;
    while (end < reach.size() && inView(end)) ++end;
    painter.Draw(mesh, Mesh::Quads(first, end), texture, color, blend, uvOffset);
    first = end;
  }
}

void PathTerrain::Draw(Painter& painter) {
  if (!material || !painter.Sees(bounds)) return;
  RebuildIfChanged();
  if (silhouette) return fillStrip.Draw(painter, painter.White(), material->silhouette * Paint());
  fillStrip.Draw(painter, *material->fill->texture, Paint(), Blend::Normal, fillOffset);
  outlineStrip.Draw(painter, painter.White(), material->outline * Paint());
  if (const Sprite* edge = Edge()) {
    // Cancels the object's own place to fix the pattern to the world: at x = 10 with a tile of 4,
    // the remainder 2 shifts it by 0.5 tiles. Whole tiles make no difference and are left out.
    const float tile = TileOf(*edge).x;
    edgeStrip.Draw(painter, *edge->texture, Paint(), Blend::Normal,
                   {std::fmod(GetTransform().Position().x, tile) / tile, 0});
  }
}

void PathTerrain::DrawAsMask(Painter& painter) {
  if (!material) return;
  RebuildIfChanged();
  fillStrip.Draw(painter, painter.White(), {}, Blend::Mask);
}

void TerrainMask::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("terrain", terrain);
}

void TerrainMask::Draw(Painter& painter) {
  if (!terrain) return;
  // The mesh needs the terrain's matrix, but the depth is the mask's own, which sets what gets
  // hidden.
  painter.Place(terrain->GetTransform().DrawnMatrix(), GetTransform().Position().z);
  terrain->DrawAsMask(painter);
}

}  // namespace engine
