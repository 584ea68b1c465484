#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/render/batcher.h"
#include "engine/render/sprite.h"
#include "engine/render/view.h"

namespace engine {

class Transform;

/// How paint meets what is there. A mask leaves no paint, but hides whatever is drawn later and lies deeper.
enum class Blend { Normal, Additive, Multiply, Mask };

constexpr std::string_view EnumNames(Blend) {
  return "normal additive multiply";
}

/// Triangles in local coordinates.
struct Mesh {
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
  };

  /// Some of its triangles, whose indices point only at vertices in the part's own run.
  struct Part {
    size_t firstVertex = 0, vertexCount = 0;
    size_t firstIndex = 0, indexCount = 0;
  };

  /// The corners in order around the quad.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void Clear();
  Part Whole() const { return {0, vertices.size(), 0, indices.size()}; }
  /// Quads `first` up to `end`, in a mesh that AddQuad alone has built.
  static Part Quads(size_t first, size_t end) { return {first * 4, (end - first) * 4, first * 6, (end - first) * 6}; }

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// What renderers draw with: it places their shapes in the current view and passes them to the batcher.
class Painter {
 public:
  Painter();

  /// Starts a pass over a target of that many pixels. What an earlier pass drew may not have been sent yet.
  void Begin(const View& newView, int width, int height);
  /// Sends what has been drawn to the device.
  void Flush() { batcher.Flush(); }
  /// A frame that is kept, so that the next is drawn only where it differs: see the batcher.
  void BeginFrame(Color background) { batcher.BeginFrame(background); }
  const std::vector<Rect>& FrameDamage() { return batcher.FrameDamage(); }
  void FinishFrame(std::span<const Rect> regions) { batcher.FinishFrame(regions); }
  /// Whether the frame begun was sent before its end, and so is drawn whole on the target bound then.
  bool FrameWasFlushed() const { return batcher.FrameWasFlushed(); }
  /// Starts the pictures that are begun from now on at that row of the target.
  void SetBottomRow(int row) { batcher.bottomRow = row; }

  /// Sets the local coordinates of what is drawn next.
  void Place(const Affine& localToWorld, float depth);
  void Place(const Transform& transform);
  /// Whether any of a local rectangle is in view.
  bool Sees(const Rect& rect) const { return inFront && toClip.Bounds(rect).Overlaps(clip); }
  /// A local rectangle around all that is in view.
  Rect SeenRect() const { return toClip.Inverse().Bounds(clip); }
  float PixelsPerLocalUnit() const;
  /// The local point nearest to this one that lies on the corner of a pixel.
  Vec2 SnapToPixel(Vec2 point) const;
  /// Narrows `clip` to a local rectangle.
  void ClipTo(const Rect& rect);

  void Quad(const Texture& texture, const Rect& rect, const Rect& uv, Color color, Blend blend = Blend::Normal);
  /// At its own size around its pivot.
  void Draw(const Sprite& sprite, Color color, Blend blend = Blend::Normal);
  /// Over `rect`; a nine-sliced sprite keeps its borders, at `borderScale` local units to one of its own.
  void Stretch(const Sprite& sprite, const Rect& rect, float borderScale, Color color, Blend blend = Blend::Normal);
  void Draw(const Mesh& mesh, const Texture& texture, Color color, Blend blend = Blend::Normal, Vec2 uvOffset = {}) {
    Draw(mesh, mesh.Whole(), texture, color, blend, uvOffset);
  }
  void Draw(const Mesh& mesh, const Mesh::Part& part, const Texture& texture, Color color, Blend blend = Blend::Normal,
            Vec2 uvOffset = {});
  /// Over the whole view, in plain colour or with a sprite.
  void Cover(Color color, Blend blend, const Sprite* sprite = nullptr);

  const View& CurrentView() const { return view; }
  const Texture& White() const { return white; }
  const Batcher& Statistics() const { return batcher; }
  /// Adds to the time that the device took, work done outside the batcher's calls.
  void CountTimeInDevice(double seconds) { batcher.secondsInDevice += seconds; }
  /// Keeps every call made from now on in `calls`, or none when it is null.
  void RecordCalls(std::vector<Batcher::Call>* calls) { batcher.calls = calls; }

  /// Multiplies the opacity of everything; groups set it and put it back.
  float alpha = 1;
  /// In clip coordinates; groups narrow it and put it back.
  Rect clip;

 private:
  void Prepare(const Texture& texture, Color color, Blend blend);
  /// Asks for the picture's finest level if the device samples it over a triangle or rectangle whose two local sides
  /// cross those texels of it.
  void SeeWhetherFinestLevelIsSampled(const Texture& texture, Vec2 alongX, Vec2 alongY, Vec2 texelsX,
                                      Vec2 texelsY) const;
  /// A colour's bytes as the batcher takes them.
  using Paint = std::array<std::uint8_t, 4>;
  Paint Premultiplied(Color color, Blend blend) const;
  void Emit(Vec2 position, Vec2 uv, const Paint& paint);

  Batcher batcher;
  Texture white;
  View view;
  Vec2 targetSize;
  Affine toClip;
  float placedDepth = 0;
  bool inFront = true;
  std::optional<float> maskDepth;
};

}  // namespace engine
