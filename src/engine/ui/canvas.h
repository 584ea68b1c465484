#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class CanvasGroup;

/// The root of a piece of interface. It draws every renderer below it, parents first and siblings in order.
///
/// A screen canvas covers the window, above those of a lower `sortingOrder`. It is 1080 units high and as wide as the
/// window makes it, and lies centred on the world's origin, where no camera sees it. A world canvas is a sign: it is
/// sorted with the sprites, has the size and scale that it is given, and takes no touches.
class Canvas : public RenderGroup {
 public:
  static constexpr float HEIGHT = 1080;
  static constexpr float UNITS_PER_WORLD_UNIT = 100;

  /// Of every screen canvas, in its own units.
  static Vec2 ScreenSize();
  /// Between the world position of something on a screen canvas and the point of the window where it shows.
  static Vec2 WorldToViewport(Vec2 world);
  static Vec2 ViewportToWorld(Vec2 viewport);
  /// Where the window shows the rectangle of an object on a screen canvas; just its point if it has none.
  static Rect ViewportRect(const SceneObject& object);

  void Describe(Fields& fields) override;
  void OnPlaced(Keep keep) override;
  void Draw(Painter& painter) override;
  bool IsOverlay() const override { return !inWorld; }
  View OverlayView() const override;

  RectTransform& Rectangle() const { return RectTransform::Of(Object()); }
  Vec2 Size() const { return Rectangle().Size(); }

  /// How far in front of the camera the world's effects play when they belong to this canvas.
  float planeDistance = 10;

 private:
  friend class ScreenCanvases;

  /// An active object below the canvas, or the canvas's own, that has something to draw or lies above something that
  /// has. The nodes below it follow it in the list.
  struct Node {
    const SceneObject* object;
    /// The object's first, whether enabled or not.
    const CanvasGroup* group;
    bool clips;
    /// Its own renderers, among `renderers`.
    std::uint32_t renderersBegin;
    std::uint32_t renderersEnd;
    /// One past the last node below it.
    std::uint32_t end;
  };

  void FitScreen();
  /// Lists the nodes and their renderers in drawing order: parents first, each object's renderers in the order of its
  /// components, siblings in order.
  void ListTree();
  /// Whether anything was listed for `object` or below it.
  bool ListNode(const SceneObject& object);
  /// Draws the node at `index` and those below it.
  void DrawNode(std::uint32_t index, Painter& painter);

  bool inWorld = false;
  std::vector<Node> nodes;
  std::vector<Renderer*> renderers;
  /// The tree revision of the canvas's object when the nodes were listed.
  std::uint64_t listedRevision = 0;
};

/// Keeps all screen canvases, active or not, as wide as the window.
class ScreenCanvases : public System {
 public:
  void Add(Canvas& canvas);
  void OnFrameStart() override;

 private:
  std::vector<Ref<Canvas>> canvases;
  /// The size of every screen canvas since it was last refitted.
  Vec2 fittedTo;
};

}  // namespace engine
