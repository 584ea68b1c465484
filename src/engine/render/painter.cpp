/*
 * Turns sprites, meshes and rectangles in local coordinates into clip-space vertices and indices
 * for the batcher. A pass starts with Begin, then Place sets the transform for the shapes that
 * follow; placing must come after Begin because it uses the current view. Each shape is first
 * tested for visibility, then Prepare hands the batcher its texture, mode, mask and clip, and Emit
 * adds vertices with premultiplied colour. Opacity, clip and mask depth carry over from shape to
 * shape until they are changed or the next Begin resets them.
 */
#include "engine/render/painter.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace engine {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2, so corners must be given in
// order around the quad.
constexpr std::uint32_t QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};
// Below this many texels of a picture to a pixel, the device samples its finest level: some devices round to the
// nearest level, others truncate, which reaches as far as this.
constexpr float FINEST_LEVEL_REACH = 2.002f;

Picture WhitePixel() {
  Picture pixel(1, 1);
  pixel.pixels.assign(4, 255);
  return pixel;
}

}  // namespace

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  // Indices go in before the vertices, while the size is still the number of the first new one:
  // with 8 vertices present they are 8, 9, 10, 8, 10, 11.
  for (std::uint32_t index : QUAD_INDICES) indices.push_back(static_cast<std::uint32_t>(vertices.size()) + index);
  vertices.insert(vertices.end(), {a, b, c, d});
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

Painter::Painter() : white("white", {.opaque = true}, WhitePixel) {}

void Painter::Begin(const View& newView, int width, int height) {
  batcher.SetTargetSize(width, height);
  view = newView;
  targetSize = {static_cast<float>(width), static_cast<float>(height)};
  alpha = 1;
  clip = Batcher::State().scissor;
  maskDepth.reset();
}

void Painter::Place(const Affine& localToWorld, float depth) {
  placedDepth = depth;
  inFront = view.IsInFront(depth);
  // Behind the camera toClip keeps its former value, so drawing has to check inFront before using
  // it.
  if (inFront) toClip = view.ToClip(localToWorld, depth);
}

void Painter::Place(const Transform& transform) {
  Place(transform.DrawnMatrix(), transform.DrawnPosition().z);
}

float Painter::PixelsPerLocalUnit() const {
  // Clip space is 2 units high, hence half the target: a y axis of length 0.1 on a target 1080
  // pixels high gives 54.
  return (toClip.yAxis * targetSize / 2).Length();
}

Vec2 Painter::SnapToPixel(Vec2 point) const {
  // From -1..1 to pixels, rounded there, and back. On a target 800 wide, 0.1011 is pixel 440.44,
  // which snaps to 440 and returns as 0.1.
  const Vec2 pixel = (toClip.Point(point) + Vec2{1, 1}) * targetSize / 2;
  const Vec2 snapped{std::round(pixel.x) * 2 / targetSize.x - 1, std::round(pixel.y) * 2 / targetSize.y - 1};
  return toClip.InversePoint(snapped);
}

void Painter::ClipTo(const Rect& rect) {
  const Rect wanted = toClip.Bounds(rect);
  // Both corners are clamped into the current clip, so it can only shrink, and a rectangle wholly
  // outside leaves an empty one rather than one of negative size.
  const auto inside = [this](Vec2 p) {
    return Vec2{Clamp(p.x, clip.x, clip.Max().x), Clamp(p.y, clip.y, clip.Max().y)};
  };
  clip = Rect::Between(inside(wanted.Min()), inside(wanted.Max()));
}

void Painter::Prepare(const Texture& texture, Color color, Blend blend) {
  using enum Batcher::Mode;
  // Blending is left out only if neither the texture, the colour nor the group's alpha lets
  // anything through.
  const bool opaque = blend == Blend::Normal && texture.GetFormat().opaque && color.a * alpha >= 1;
  const Batcher::Mode mode = blend == Blend::Mask       ? Mask
                             : blend == Blend::Multiply ? Multiplied
                             : opaque                   ? Opaque
                                                        : Blended;
  // The mask's depth is stored before the comparison, so a mask does not hide itself. Later shapes
  // are masked only if strictly deeper, and a new mask replaces the depth of the last.
  if (mode == Mask) maskDepth = placedDepth;
  batcher.Use({&texture, mode, maskDepth && placedDepth > *maskDepth, clip});
}

Painter::Paint Painter::Premultiplied(Color color, Blend blend) const {
  const float opacity = Clamp01(color.a * alpha);
  // Adding 0.5 rounds to the nearest byte. Red at half opacity becomes 128, 0, 0, 128, or 128, 0,
  // 0, 0 when additive.
  const auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
  // Premultiplied paint that covers nothing is added, so additive things need no batch of their own.
  return {byte(color.r * opacity), byte(color.g * opacity), byte(color.b * opacity),
          byte(blend == Blend::Additive ? 0 : opacity)};
}

void Painter::Emit(Vec2 position, Vec2 uv, const Paint& paint) {
  batcher.vertices.push_back({toClip.Point(position), uv, {paint[0], paint[1], paint[2], paint[3]}});
}

void Painter::SeeWhetherFinestLevelIsSampled(const Texture& texture, Vec2 alongX, Vec2 alongY, Vec2 texelsX,
                                             Vec2 texelsY) const {
  // From pixels to texels: the texels along each side, after the inverse of the pixels along them.
  const Vec2 x = toClip.Direction(alongX) * targetSize / 2, y = toClip.Direction(alongY) * targetSize / 2;
  const float determinant = Cross(x, y);
  // A shape seen edge-on or without area covers no pixels, and has no inverse.
  if (determinant == 0) return;
  // Left multiplied by the determinant, which the test below makes up for instead of dividing. A
  // square of 100 pixels showing 200 texels a side gives 20000 against 2.002 * 10000, so the
  // finest level is wanted; with 300 texels, 30000 is too much.
  const float toTexels[] = {texelsX.x * y.y - texelsY.x * x.y, texelsY.x * x.x - texelsX.x * y.x,
                            texelsX.y * y.y - texelsY.y * x.y, texelsY.y * x.x - texelsX.y * y.x};
  // Some devices take the longest of the texels that a pixel's step crosses, others its largest coordinate, which
  // is never longer: a level is sampled on either where its largest coordinate is that short.
  const float most =
      std::max({std::abs(toTexels[0]), std::abs(toTexels[1]), std::abs(toTexels[2]), std::abs(toTexels[3])});
  if (most < FINEST_LEVEL_REACH * std::abs(determinant)) texture.WantFinestLevel();
}

void Painter::Quad(const Texture& texture, const Rect& rect, const Rect& uv, Color color, Blend blend) {
  if (color.a * alpha <= 0 || rect.width == 0 || rect.height == 0 || !Sees(rect)) return;
  if (texture.LeavesOffFinestLevel()) {
    const Vec2 size{static_cast<float>(texture.GetFormat().width), static_cast<float>(texture.GetFormat().height)};
    SeeWhetherFinestLevelIsSampled(texture, {rect.width, 0}, {0, rect.height}, {uv.width * size.x, 0},
                                   {0, uv.height * size.y});
  }
  Prepare(texture, color, blend);
  for (std::uint32_t index : QUAD_INDICES) {
    batcher.indices.push_back(static_cast<std::uint32_t>(batcher.vertices.size()) + index);
  }
  const Paint paint = Premultiplied(color, blend);
  // The same order around the quad that the indices assume.
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    Emit(rect.Min() + rect.Size() * corner, uv.Min() + uv.Size() * corner, paint);
  }
}

void Painter::Draw(const Sprite& sprite, Color color, Blend blend) {
  Quad(*sprite.texture, sprite.WorldRect(), sprite.uv, color, blend);
}

void Painter::Stretch(const Sprite& sprite, const Rect& rect, float borderScale, Color color, Blend blend) {
  if (!sprite.IsSliced()) return Quad(*sprite.texture, rect, sprite.uv, color, blend);

  // Borders that do not fit shrink together, so corners stay round.
  const Vec2 low{sprite.border.left, sprite.border.bottom};
  const Vec2 high{sprite.border.right, sprite.border.top};
  const Vec2 both = low + high;
  // With left and right borders of 20 each and a width of 30, the scale is at most 30 / 40 = 0.75.
  // One scale serves both axes; an axis without borders sets no limit, which also avoids dividing
  // by zero.
  const float scale = std::min(
      {borderScale, both.x > 0 ? rect.width / both.x : borderScale, both.y > 0 ? rect.height / both.y : borderScale});
  const Vec2 uvPerUnit{sprite.uv.width / sprite.size.x, sprite.uv.height / sprite.size.y};
  // Four cuts on each axis bound three cells. The positions use the scaled borders and the picture
  // coordinates the full ones, so a shrunk corner still shows its whole picture. Cells without
  // width or height are dropped by Quad.
  const Vec2 cuts[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
  const Vec2 uvs[] = {sprite.uv.Min(), sprite.uv.Min() + low * uvPerUnit, sprite.uv.Max() - high * uvPerUnit,
                      sprite.uv.Max()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const Vec2* grid) {
        return Rect::Between({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
      };
      Quad(*sprite.texture, cell(cuts), cell(uvs), color, blend);
    }
  }
}

void Painter::Draw(const Mesh& mesh, const Mesh::Part& part, const Texture& texture, Color color, Blend blend,
                   Vec2 uvOffset) {
  if (color.a * alpha <= 0 || part.indexCount == 0 || !inFront) return;
  if (texture.LeavesOffFinestLevel()) {
    const Vec2 size{static_cast<float>(texture.GetFormat().width), static_cast<float>(texture.GetFormat().height)};
    for (size_t i = part.firstIndex; i + 2 < part.firstIndex + part.indexCount; i += 3) {
      const Mesh::Vertex& a = mesh.vertices[mesh.indices[i]];
      const Mesh::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
      const Mesh::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
      SeeWhetherFinestLevelIsSampled(texture, b.position - a.position, c.position - a.position, (b.uv - a.uv) * size,
                                     (c.uv - a.uv) * size);
    }
  }
  Prepare(texture, color, blend);
  // The part's vertices go where the batch's end is now, so its indices move by the difference.
  const auto shift = static_cast<std::uint32_t>(batcher.vertices.size() - part.firstVertex);
  const auto indices = mesh.indices.begin() + static_cast<std::ptrdiff_t>(part.firstIndex);
  const size_t firstAdded = batcher.indices.size();
  batcher.indices.insert(batcher.indices.end(), indices, indices + static_cast<std::ptrdiff_t>(part.indexCount));
  for (size_t i = firstAdded; i < batcher.indices.size(); ++i) batcher.indices[i] += shift;
  // Neighbouring vertices mostly share a colour, which then needs working out only once.
  Color lastColor = mesh.vertices[part.firstVertex].color;
  Paint paint = Premultiplied(lastColor * color, blend);
  for (size_t i = part.firstVertex; i < part.firstVertex + part.vertexCount; ++i) {
    const Mesh::Vertex& vertex = mesh.vertices[i];
    if (vertex.color != lastColor) {
      lastColor = vertex.color;
      paint = Premultiplied(lastColor * color, blend);
    }
    Emit(vertex.position, vertex.uv + uvOffset, paint);
  }
}

void Painter::Cover(Color color, Blend blend, const Sprite* sprite) {
  // Local coordinates are now clip coordinates, so the next shape needs a new Place. The mask is
  // dropped so that it cannot hide the cover, while alpha and clip still apply.
  toClip = {};
  inFront = true;
  maskDepth.reset();
  Quad(sprite ? *sprite->texture : white, Batcher::State().scissor, sprite ? sprite->uv : Rect{}, color, blend);
}

}  // namespace engine
