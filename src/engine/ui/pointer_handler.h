#pragma once

#include "engine/core/math.h"
#include "engine/scene/bound_event.h"

namespace engine {

/// Base of what reacts to a finger on its object's rectangle, or on a graphic below its object. The nearest object
/// that takes presses gets the press, and the nearest that takes drags gets the drag.
class PointerHandler : public Component {
 public:
  void Describe(Fields& fields) override;

  /// Running, interactable, and in no group that is not.
  bool Reacts() const;

  virtual bool TakesPresses() const { return true; }
  virtual bool TakesDrags() const { return false; }

  virtual void OnPointerDown() {}
  /// The finger was lifted or lost, or began to drag something else. Also comes when the handler no longer reacts.
  virtual void OnPointerUp() {}
  /// After OnPointerUp, when the finger was lifted over the object.
  virtual void OnClick() {}
  /// Points are in the world of the screen canvases.
  virtual void OnBeginDrag(Vec2 /*point*/) {}
  /// In every frame of the drag.
  virtual void OnDrag(Vec2 /*point*/) {}
  virtual void OnEndDrag() {}

  bool interactable = true;
};

/// Lets content bind what a finger does on its object.
class PointerEvents : public PointerHandler {
 public:
  void Describe(Fields& fields) override;

  bool TakesPresses() const override { return !onDown.IsEmpty() || !onUp.IsEmpty() || !onClick.IsEmpty(); }
  void OnPointerDown() override { onDown.Raise(); }
  void OnPointerUp() override { onUp.Raise(); }
  void OnClick() override { onClick.Raise(); }

  BoundEvent onDown;
  BoundEvent onUp;
  BoundEvent onClick;
};

}  // namespace engine
