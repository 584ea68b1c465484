/*
 * Takes a key code from content and, in each frame where the input reports that key as pressed,
 * raises the bound event.
 */
#include "foundation/objects/on_key_pressed.h"

#include "engine/core/input.h"
#include "engine/scene/fields.h"

namespace TarvelonRunner {

void OnKeyPressed::Describe(engine::Fields& fields) {
  fields.Require("key", key);
  fields.Add("function", function);
}

void OnKeyPressed::OnFrame() {
  if (engine::Use<engine::Input>().KeyPressed(engine::Key{key})) function.Raise();
}

}  // namespace TarvelonRunner
