/*
 * Builds tweens of a rectangle's anchored position, whole or by one axis, and of a canvas group's
 * alpha.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/scene/transform.h"

namespace engine {
namespace {

Tween TweenAxis(Ref<RectTransform> rectangle, float Vec2::*axis, float to, float duration) {
  const auto set = [=](float value) {
    // The position is read anew at each step and one axis replaced, so that tweens of x and y can
    // run side by side without undoing each other.
    Vec2 position = rectangle->AnchoredPosition();
    position.*axis = value;
    rectangle->SetAnchoredPosition(position);
  };
  return TweenValue(
      rectangle->GetTransform(), [=] { return rectangle->AnchoredPosition().*axis; }, set, to, duration);
}

}  // namespace

Tween TweenAnchoredPosition(RectTransform& rectangle, Vec2 to, float duration) {
  // The setters run long after this call returns, so they hold a Ref, not the parameter.
  const Ref target(&rectangle);
  return TweenValue(
      rectangle.GetTransform(), [target] { return target->AnchoredPosition(); },
      [target](Vec2 value) { target->SetAnchoredPosition(value); }, to, duration);
}

Tween TweenAnchoredX(RectTransform& rectangle, float to, float duration) {
  return TweenAxis(&rectangle, &Vec2::x, to, duration);
}

Tween TweenAnchoredY(RectTransform& rectangle, float to, float duration) {
  return TweenAxis(&rectangle, &Vec2::y, to, duration);
}

Tween TweenAlpha(CanvasGroup& group, float to, float duration) {
  return TweenField(group, group.alpha, to, duration);
}

}  // namespace engine
