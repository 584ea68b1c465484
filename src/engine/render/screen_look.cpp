/*
 * Registers with Graphics while enabled and, when applied, covers the picture with a filter and
 * then an overlay.
 */
#include "engine/render/screen_look.h"

#include "engine/render/graphics.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"

namespace engine {

void ScreenLook::Describe(Fields& fields) {
  fields.Add("weight", weight);
  fields.Add("filter", filter);
  fields.Add("overlay", overlay);
  fields.Add("overlayColor", overlayColor);
}

void ScreenLook::OnEnable() {
  Use<Graphics>().looks.push_back(this);
}

void ScreenLook::OnDisable() {
  std::erase(Use<Graphics>().looks, this);
}

void ScreenLook::Apply(Painter& painter) const {
  // The weight replaces the filter's own alpha but scales the overlay's: alpha 0.5 at weight 0.5
  // gives 0.25.
  if (filter != Color()) painter.Cover(filter.WithAlpha(weight), Blend::Multiply);
  if (overlay) painter.Cover(overlayColor.WithAlpha(overlayColor.a * weight), Blend::Normal, overlay.get());
}

}  // namespace engine
