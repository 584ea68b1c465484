/*
 * Draws an interface tree from a flat list of nodes, and fits screen canvases to the window.
 * `Draw` rebuilds the list when the tree's revision has changed, then walks it, handing alpha and
 * clip down from parent to child through the painter. Placing a screen canvas fits it and
 * registers it with `ScreenCanvases`, which fits those registered again when the window's shape
 * changes.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/input.h"
#include "engine/render/graphics.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

View ScreenView() {
  const Vec2 size = Canvas::ScreenSize();
  // Half of 1080 units at 100 to the world unit is 5.4 world units.
  return {.halfHeight = size.y / Canvas::UNITS_PER_WORLD_UNIT / 2, .aspect = size.x / size.y, .perspective = false};
}

}  // namespace

Vec2 Canvas::ScreenSize() {
  // A minimised window may have no size at all.
  const Screen& screen = Use<Screen>();
  // A window of 1280 by 720 gives 1080 * 1280 / 720 = 1920 units of width; one without a size
  // gives a square, which spares a division by zero.
  return {screen.width > 0 && screen.height > 0 ? HEIGHT * screen.Size().x / screen.Size().y : HEIGHT, HEIGHT};
}

Vec2 Canvas::WorldToViewport(Vec2 world) {
  return ScreenView().ToViewport({world, 0});
}

Vec2 Canvas::ViewportToWorld(Vec2 viewport) {
  return ScreenView().ToWorld(viewport, 0);
}

Rect Canvas::ViewportRect(const SceneObject& object) {
  const auto* rectangle = object.GetComponent<RectTransform>();
  const Rect world = object.GetTransform().Matrix().Bounds(rectangle ? rectangle->GetRect() : Rect{});
  return Rect::Between(WorldToViewport(world.Min()), WorldToViewport(world.Max()));
}

void Canvas::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("inWorld", inWorld);
  fields.Add("planeDistance", planeDistance);
}

void Canvas::OnPlaced(Keep keep) {
  Rectangle().OnPlaced(keep);
  if (inWorld) return;
  FitScreen();
  Use<ScreenCanvases>().Add(*this);
}

void Canvas::FitScreen() {
  GetTransform().SetPosition(Vec3{});
  GetTransform().SetLocalScale(1 / UNITS_PER_WORLD_UNIT);
  Rectangle().SetSize(ScreenSize());
}

View Canvas::OverlayView() const {
  return ScreenView();
}

void Canvas::Draw(Painter& painter) {
  if (listedRevision != Object().TreeRevision()) ListTree();
  if (!nodes.empty()) DrawNode(0, painter);
}

void Canvas::ListTree() {
  listedRevision = Object().TreeRevision();
  nodes.clear();
  renderers.clear();
  ListNode(Object());
}

bool Canvas::ListNode(const SceneObject& object) {
  if (!object.IsActive()) return false;
  const auto index = static_cast<std::uint32_t>(nodes.size());
  const auto renderersBegin = static_cast<std::uint32_t>(renderers.size());
  // Each component is looked at once, by its exact type: neither class has a subclass.
  const CanvasGroup* group = nullptr;
  bool clips = false;
  for (const auto& component : object.Components()) {
    const Component& each = *component;
    const std::type_info& type = typeid(each);
    if (!group && type == typeid(CanvasGroup)) group = static_cast<const CanvasGroup*>(component.get());
    clips = clips || type == typeid(ClipRect);
    Renderer* renderer = component->AsRenderer();
    // The canvas is a renderer too, and listing it would make it draw itself without end.
    if (renderer && renderer->IsRunning() && typeid(*renderer) != typeid(Canvas)) renderers.push_back(renderer);
  }
  nodes.push_back({&object, group, clips, renderersBegin, static_cast<std::uint32_t>(renderers.size()), 0});

  bool drawsAny = renderers.size() > renderersBegin;
  // The call stands left of `||` so that children after the first that draws are listed as well.
  for (int i = 0; i < object.ChildCount(); ++i) drawsAny = ListNode(object.Child(i)) || drawsAny;
  // A group or a clip over nothing changes nothing that is drawn.
  if (!drawsAny) {
    nodes.resize(index);
    return false;
  }
  // By index, since listing the children may have moved the vector's storage.
  nodes[index].end = static_cast<std::uint32_t>(nodes.size());
  return true;
}

void Canvas::DrawNode(std::uint32_t index, Painter& painter) {
  const Node& node = nodes[index];
  const SceneObject& object = *node.object;
  // A scale of zero flattens everything below as well, so the whole branch is skipped.
  if (object.GetTransform().Matrix().Determinant() == 0) return;
  const float outerAlpha = painter.alpha;
  const Rect outerClip = painter.clip;

  if (node.group && node.group->IsEnabled()) painter.alpha *= Clamp01(node.group->alpha);
  if (const std::optional<Rect> clip = node.clips ? ClipRect::Of(object) : std::nullopt) {
    // `clip` is in the object's own coordinates, so the painter must be placed there first.
    painter.Place(object.GetTransform());
    painter.ClipTo(*clip);
  }

  if (painter.alpha > 0) {
    for (std::uint32_t i = node.renderersBegin; i < node.renderersEnd; ++i) {
      Renderer& renderer = *renderers[i];
      if (renderer.IsRunning() && renderer.Paint().a > 0) DrawRenderer(renderer, painter);
    }
    // Hops from sibling to sibling: with child 1 ending at 3 and child 3 at 4, it draws 1, then 3,
    // and stops if the parent ends at 4.
    for (std::uint32_t child = index + 1; child < node.end; child = nodes[child].end) DrawNode(child, painter);
  }
  painter.alpha = outerAlpha;
  painter.clip = outerClip;
}

void ScreenCanvases::Add(Canvas& canvas) {
  if (std::ranges::find(canvases, Ref(&canvas)) == canvases.end()) canvases.push_back(&canvas);
}

void ScreenCanvases::OnFrameStart() {
  // Canvases that are gone must leave before the loop below follows each reference.
  std::erase(canvases, Ref<Canvas>());
  // Each is fitted as it comes and nothing else moves one, so only a new window needs them fitted again.
  const Vec2 size = Canvas::ScreenSize();
  if (size == fittedTo) return;
  fittedTo = size;
  for (const Ref<Canvas>& canvas : canvases) canvas->FitScreen();
}

}  // namespace engine
