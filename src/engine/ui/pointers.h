#pragma once

#include <optional>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/services.h"

namespace engine {

class PointerHandler;
class SceneObject;

/// Finds what on the screen canvases lies under each finger, and delivers presses, clicks and drags. One finger at a
/// time works the interface, so that two buttons cannot be set off together.
class Pointers : public System {
 public:
  /// A finger that has moved this many canvas units is dragging.
  static constexpr float DRAG_THRESHOLD = 14;

  void OnFrameStart() override;

  /// Whether the finger is on something that stops touches, or came down on such a thing.
  bool IsOverInterface(int fingerId) const;
  /// The viewport point of the finger that pressed something last.
  Vec2 Position() const { return position; }
  /// Whether a finger is pressing the object, and is still on it.
  bool IsHolding(const SceneObject& object) const { return overPressed && pressed == &object; }

  /// The frontmost object that stops a touch at that viewport point, or null.
  SceneObject* HitAt(Vec2 viewport) const;
  /// The object whose handlers a touch there would press, or null.
  SceneObject* PressTargetAt(Vec2 viewport) const;

 private:
  void Begin(const Touch& touch);
  void Follow(const Touch& touch);
  void Release(bool click);
  void EndDrag();

  std::vector<int> fingersBegunOnInterface;
  std::optional<int> workingFinger;
  Vec2 position;
  Vec2 downPoint;
  Ref<SceneObject> pressed;
  /// Those of the pressed object's handlers that were told so.
  std::vector<Ref<PointerHandler>> pressedHandlers;
  bool overPressed = false;
  Ref<PointerHandler> dragHandler;
  bool dragging = false;
};

}  // namespace engine
