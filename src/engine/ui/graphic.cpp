/*
 * Looks up the object's rectangle on first use and keeps it, asking again only if the Ref is
 * empty.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/fields.h"

namespace engine {

void Graphic::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("raycastTarget", raycastTarget);
}

RectTransform& Graphic::Rectangle() const {
  if (!rectangle) rectangle = &RectTransform::Of(Object());
  return *rectangle;
}

}  // namespace engine
