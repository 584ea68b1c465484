/*
 * Describes the fields of pointer handlers, and answers whether one may react at this moment.
 */
#include "engine/ui/pointer_handler.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void PointerHandler::Describe(Fields& fields) {
  fields.Add("interactable", interactable);
}

bool PointerHandler::Reacts() const {
  // Worked out on each call, so a handler can stop reacting in the middle of a press.
  return IsRunning() && interactable && CanvasGroup::AllowsInteraction(Object());
}

void PointerEvents::Describe(Fields& fields) {
  PointerHandler::Describe(fields);
  fields.Add("onDown", onDown);
  fields.Add("onUp", onUp);
  fields.Add("onClick", onClick);
}

}  // namespace engine
