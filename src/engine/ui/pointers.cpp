/*
 * Turns touches into presses, clicks and drags. HitAt searches the canvases from front to back for
 * the object under a point, and HandlerFor climbs from there to the nearest handler that takes the
 * gesture. Begin claims one working finger and notes its press and drag handlers, Follow updates
 * them in each frame, and Release and EndDrag finish them.
 */
#include "engine/ui/pointers.h"

#include <algorithm>

#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
namespace {

bool StopsTouches(const Component& component) {
  if (!component.IsRunning()) return false;
  const auto* graphic = dynamic_cast<const Graphic*>(&component);
  // A graphic is judged by its own flag and alpha. A pointer handler stops touches while it runs,
  // even if it is not interactable.
  return graphic ? graphic->raycastTarget && graphic->Paint().a > 0
                 : dynamic_cast<const PointerHandler*>(&component) != nullptr;
}

SceneObject* HitInTree(SceneObject& object, Vec2 point) {
  if (!object.IsActive()) return nullptr;
  const auto* group = object.GetComponent<CanvasGroup>();
  if (group && group->IsEnabled() && (!group->blocksRaycasts || group->alpha <= 0)) return nullptr;
  const std::optional<Rect> clip = ClipRect::Of(object);
  if (clip && !object.GetTransform().Matrix().Bounds(*clip).Contains(point)) return nullptr;

  // Children come before their parent and the last child first, so the frontmost one wins. They
  // are tested before the parent's own rectangle, so a child that sticks out of it can still be
  // hit.
  for (int i = object.ChildCount() - 1; i >= 0; --i) {
    if (SceneObject* hit = HitInTree(object.Child(i), point)) return hit;
  }
  const auto* rectangle = object.GetComponent<RectTransform>();
  if (!rectangle || !rectangle->ContainsWorldPoint(point)) return nullptr;
  return std::ranges::any_of(object.Components(), [](const auto& own) { return StopsTouches(*own); }) ? &object
                                                                                                      : nullptr;
}

/// The first handler that takes a gesture, on the object or the nearest above it.
PointerHandler* HandlerFor(const SceneObject* object, bool (PointerHandler::*takes)() const) {
  for (; object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      // Asks IsRunning and not Reacts, so a handler that is not interactable still takes the
      // gesture, and none above it gets it instead.
      if (handler && handler->IsRunning() && (handler->*takes)()) return handler;
    }
  }
  return nullptr;
}

}  // namespace

SceneObject* Pointers::HitAt(Vec2 viewport) const {
  if (!Rect{0, 0, 1, 1}.Contains(viewport)) return nullptr;
  const std::vector<RenderGroup*>& canvases = Use<Graphics>().Overlays();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (SceneObject* hit = HitInTree((*canvas)->Object(), Canvas::ViewportToWorld(viewport))) return hit;
  }
  return nullptr;
}

SceneObject* Pointers::PressTargetAt(Vec2 viewport) const {
  const PointerHandler* handler = HandlerFor(HitAt(viewport), &PointerHandler::TakesPresses);
  return handler ? &handler->Object() : nullptr;
}

bool Pointers::IsOverInterface(int fingerId) const {
  // A finger that came down on the interface still counts after it slides off.
  if (std::ranges::find(fingersBegunOnInterface, fingerId) != fingersBegunOnInterface.end()) return true;
  const std::vector<Touch>& touches = Use<Input>().Touches();
  const auto touch = std::ranges::find(touches, fingerId, &Touch::fingerId);
  return touch != touches.end() && HitAt(touch->position);
}

void Pointers::OnFrameStart() {
  const std::vector<Touch>& touches = Use<Input>().Touches();
  // A finger in its last frame is still among the touches, so it is forgotten one frame later. One
  // that begins again is forgotten too, and Begin adds it back if it hits something.
  std::erase_if(fingersBegunOnInterface, [&](int finger) {
    const auto touch = std::ranges::find(touches, finger, &Touch::fingerId);
    return touch == touches.end() || touch->phase == Touch::Phase::Began;
  });
  for (const Touch& touch : touches) {
    if (touch.phase == Touch::Phase::Began) {
      Begin(touch);
    } else if (touch.fingerId == workingFinger) {
      Follow(touch);
    }
  }
}

void Pointers::Begin(const Touch& touch) {
  const SceneObject* hit = HitAt(touch.position);
  if (!hit) return;
  // Noted before the check for a working finger, so a second finger counts as on the interface
  // although it presses nothing.
  fingersBegunOnInterface.push_back(touch.fingerId);
  if (workingFinger) return;

  pressed = PressTargetAt(touch.position);
  dragHandler = HandlerFor(hit, &PointerHandler::TakesDrags);
  if (!pressed && !dragHandler) return;
  workingFinger = touch.fingerId;
  position = touch.position;
  downPoint = Canvas::ViewportToWorld(position);
  overPressed = true;
  if (!pressed) return;

  for (PointerHandler* handler : pressed->GetComponents<PointerHandler>()) {
    if (!handler->Reacts()) continue;
    // Noted before the call, so that a handler told of the press is also told of its end.
    pressedHandlers.push_back(handler);
    Guarded(handler, [&] { handler->OnPointerDown(); });
  }
}

void Pointers::Follow(const Touch& touch) {
  position = touch.position;
  // Found anew in each frame, so a finger that slides off and comes back holds the object again
  // and can still click it.
  overPressed = pressed && pressed == PressTargetAt(position);
  const Vec2 point = Canvas::ViewportToWorld(position);

  if (!dragHandler || !dragHandler->Reacts()) {
    // Forgets the drag handler, so this touch cannot start or resume a drag, even if the handler
    // reacts again.
    EndDrag();
  } else if (dragging) {
    Guarded(dragHandler.Get(), [&] { dragHandler->OnDrag(point); });
  } else if ((point - downPoint).Length() * Canvas::UNITS_PER_WORLD_UNIT > DRAG_THRESHOLD) {
    // Ends the press without a click. The Release at the end of the touch then finds no pressed
    // handlers, so a drag does not end in a click.
    Release(false);
    dragging = true;
    Guarded(dragHandler.Get(), [&] { dragHandler->OnBeginDrag(point); });
  }

  if (touch.IsDown()) return;
  workingFinger.reset();
  EndDrag();
  // A touch that is lost rather than lifted has another phase, and gives no click.
  Release(overPressed && touch.phase == Touch::Phase::Ended);
}

void Pointers::Release(bool click) {
  // Cleared before the callbacks, so IsHolding is already false inside them.
  pressed = nullptr;
  for (const Ref<PointerHandler>& handler : pressedHandlers) {
    if (handler) Guarded(handler.Get(), [&] { handler->OnPointerUp(); });
  }
  // A second pass, so that each handler has had OnPointerUp before the first OnClick. Reacts is
  // asked again, as a callback may have changed the answer.
  for (const Ref<PointerHandler>& handler : pressedHandlers) {
    if (click && handler && handler->Reacts()) Guarded(handler.Get(), [&] { handler->OnClick(); });
  }
  pressedHandlers.clear();
}

void Pointers::EndDrag() {
  // Only a drag that has begun is ended, so a second call in the same frame does nothing more.
  if (dragging && dragHandler) Guarded(dragHandler.Get(), [&] { dragHandler->OnEndDrag(); });
  dragging = false;
  dragHandler = nullptr;
}

}  // namespace engine
