/*
 * Binds the button's skeleton from the content and plays on it whichever animation the header's
 * methods name.
 */
#include "meta/hud/pause_button_controller.h"

#include "engine/scene/fields.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace TarvelonRunner {

void PauseButtonController::Describe(engine::Fields& fields) {
  fields.Require("skeleton", skeleton);
}

void PauseButtonController::Play(const char* animation) {
  skeleton->Play(animation);
}

}  // namespace TarvelonRunner
