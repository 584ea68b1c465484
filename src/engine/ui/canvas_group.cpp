/*
 * Looks up the object's tree for a group that forbids interaction, and finds the rectangle to
 * which an object clips.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  const auto* group = object.GetComponent<CanvasGroup>();
  // One refusal on the way up settles it: an interactable group below cannot overrule it, while a
  // disabled group has no say.
  if (group && group->IsEnabled() && !group->interactable) return false;
  return !object.Parent() || AllowsInteraction(*object.Parent());
}

void CanvasGroup::Describe(Fields& fields) {
  fields.Add("alpha", alpha);
  fields.Add("interactable", interactable);
  fields.Add("blocksRaycasts", blocksRaycasts);
}

std::optional<Rect> ClipRect::Of(const SceneObject& object) {
  const auto* clip = object.GetComponent<ClipRect>();
  if (!clip || !clip->IsEnabled()) return {};
  const auto* rectangle = object.GetComponent<RectTransform>();
  return rectangle ? std::optional(rectangle->GetRect()) : std::nullopt;
}

}  // namespace engine
