/*
 * Turns a pair of poses into one engine tween that moves position, scale and opacity by the same
 * progress value. Create hands the tween back paused, while ShowStart applies the given start
 * values at once, without any tween.
 */
#include "foundation/objects/tween_animation.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace TarvelonRunner {

using namespace engine;

void TweenAnimation::Pose::Describe(Fields& fields) {
  fields.Add("position", position);
  fields.Add("scale", scale);
  fields.Add("alpha", alpha);
}

void TweenAnimation::Describe(Fields& fields) {
  fields.Add("target", target);
  fields.Add("from", from);
  fields.Require("to", to);
  fields.Add("duration", duration);
  fields.Add("delay", delay);
  fields.Add("ease", ease);
}

Tween TweenAnimation::Create(Component& owner) const {
  SceneObject& object = Animated(owner);
  // The poses are copied into the lambda, so the tween does not need this TweenAnimation to live
  // on. The object is held by reference and must outlive the tween.
  const auto begin = [&object, from = from, to = to]() -> Tween::Apply {
    Pose start = from;
    // Each property with an end value gets a start here, taken from the object if `from` has none.
    // That is what makes the dereferences in the lambda below valid.
    if (to.position && !start.position) start.position = object.Require<RectTransform>().AnchoredPosition();
    if (to.scale && !start.scale) start.scale = object.GetTransform().LocalScale();
    if (to.alpha && !start.alpha) start.alpha = object.Require<CanvasGroup>().alpha;
    return [&object, start, to](float progress) {
      if (to.position)
        object.Require<RectTransform>().SetAnchoredPosition(Lerp(*start.position, *to.position, progress));
      if (to.scale) object.GetTransform().SetLocalScale(Lerp(*start.scale, *to.scale, progress));
      if (to.alpha) object.Require<CanvasGroup>().alpha = Lerp(*start.alpha, *to.alpha, progress);
    };
  };
  Tween tween = Tween::Create(object, duration, begin).SetDelay(delay).SetEase(ease).KeepAlive();
  tween.Pause();
  return tween;
}

void TweenAnimation::ShowStart(Component& owner) const {
  SceneObject& object = Animated(owner);
  // Depends on `from` alone: a property without a start value keeps its present state, even if
  // `to` names it.
  if (from.position) object.Require<RectTransform>().SetAnchoredPosition(*from.position);
  if (from.scale) object.GetTransform().SetLocalScale(*from.scale);
  if (from.alpha) object.Require<CanvasGroup>().alpha = *from.alpha;
}

}  // namespace TarvelonRunner
