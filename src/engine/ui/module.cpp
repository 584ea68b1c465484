/*
 * Installs the interface's systems in the engine, then registers its component types. InputField
 * asks for Pointers by itself, so that system has to be there wherever the component runs.
 */
#include "engine/ui/module.h"

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font_fallbacks.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointers.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {

void InstallInterface(Engine& engine) {
  engine.Install<ScreenCanvases>();
  engine.Install<Pointers>();
  engine.Install<GlyphAtlas>();
  engine.Install<FontFallbacks>();

  ComponentRegistry& registry = Use<ComponentRegistry>();
  // Graphic and PointerHandler are not registered, as they serve here as bases of listed types.
  registry.Add<Canvas, CanvasGroup, ClipRect, LayoutGroup, RectTransform>();
  registry.Add<Image, RawImage, Text>();
  registry.Add<Button, InputField, PointerEvents, ScrollView>();
}

}  // namespace engine
