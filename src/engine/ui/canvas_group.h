#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Fades, and shuts off from the pointer, its object and everything below it. At alpha 0 none of that is drawn or
/// can be touched.
class CanvasGroup : public Component {
 public:
  /// False when a group on the object or above it is not interactable.
  static bool AllowsInteraction(const SceneObject& object);

  void Describe(Fields& fields) override;

  float alpha = 1;
  /// When false, buttons and scroll views below do not react, but still stop the touch.
  bool interactable = true;
  /// When false, touches pass through.
  bool blocksRaycasts = true;
};

/// Cuts off what its object and those below it draw, and where they can be touched, at the upright box around the
/// object's rectangle.
class ClipRect : public Component {
 public:
  /// The object's own rectangle, if it clips.
  static std::optional<Rect> Of(const SceneObject& object);
};

}  // namespace engine
